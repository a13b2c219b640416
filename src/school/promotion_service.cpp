/*
 * Plans the year-end move of pupils, carries it out, undoes it and words the messages about it. A
 * fingerprint of pupils and marks ties the steps together: buildPlan puts it in the plan, promote
 * refuses the plan if it no longer matches, then stores a new one taken after the moves, and an
 * undo is allowed only while that one still matches. Each move is recorded with the names and ids
 * of the class and stream left, from which placesFor later finds the way back. Checks and writes
 * share one transaction, and a refusal is thrown before its commit.
 */
#include "school/promotion_service.h"

#include "platform/time_text.h"
#include "school/promotion_refusal.h"
#include "store/promotion_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <map>

namespace {

// buildPlan and promote both read stream names through here, so the later check compares like with
// like.
QStringList streamNames(qint64 classId)
{
    QStringList names;
    for (const SchoolStream& stream : StructureStore::streams(classId))
        names << stream.name;
    return names;
}

// Joins names for a sentence: one name stays as it is, three become "Form 1, Form 2 and Form 3",
// and an empty list gives an empty string.
QString listed(const QStringList& names)
{
    if (names.size() <= 1)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

}  // namespace

PromotionPlan PromotionService::buildPlan()
{
    // Held until the plan is returned, so that the classes, the pupils and the fingerprint taken
    // at the end belong to the same state of the records.
    ReadTransaction reading(RecordsFile::connection());
    // In class order (order_index, and the older class first where two share one).
    const std::vector<SchoolClass> classes = StructureStore::classes();
    // Grouped by class name, since that is how a pupil's record refers to its class; the lookup
    // below is by name too.
    QHash<QString, std::vector<PromotionPlan::Pupil>> pupilsOf;
    for (const StudentRecord& student : PupilStore::allDirect()) {
        PromotionPlan::Pupil pupil;
        pupil.id = student.id.value_or(0);
        pupil.no = student.no;
        pupil.name = student.fullName();
        pupil.stream = student.stream;
        pupilsOf[student.class_name].push_back(std::move(pupil));
    }
    std::vector<PromotionPlan::SchoolClassInfo> infos;
    std::vector<PromotionPlan::ClassPlan> plans;
    QSet<QString> listedNames;
    for (size_t i = 0; i < classes.size(); ++i) {
        const qint64 id = classes[i].id.value_or(0);
        infos.push_back({id, classes[i].name, streamNames(id)});
        PromotionPlan::ClassPlan plan;
        plan.classId = id;
        plan.name = classes[i].name;
        // With three classes the first gets the second as its target and the second the third; the
        // third gets none, so its pupils leave school unless the user decides otherwise.
        if (i + 1 < classes.size())
            plan.target = classes[i + 1].id.value_or(0);
        // Where two classes share a name, both would find the same pupils. Only the first in class
        // order lists them, so that no pupil is moved twice.
        if (!listedNames.contains(plan.name)) {
            listedNames.insert(plan.name);
            plan.pupils = pupilsOf.value(plan.name);
        }
        plans.push_back(std::move(plan));
    }
    return PromotionPlan(std::move(infos), std::move(plans), PromotionStore::fingerprint());
}

QStringList PromotionService::classesWithOpenExams() { return PromotionStore::classesWithMarks(); }

// Expects at least one name, as an empty list would take the plural wording with nothing in it;
// promote calls it only when some class has marks.
QString PromotionService::openExamsReason(const QStringList& classNames)
{
    const QString which = classNames.size() == 1
                              ? QCoreApplication::translate("PromotionService", "%1 has marks in its current exam")
                                    .arg(classNames.front())
                              : QCoreApplication::translate("PromotionService", "%1 have marks in their current exams")
                                    .arg(listed(classNames));
    return QCoreApplication::translate(
               "PromotionService", "Pupils can be promoted only when every class's exam is closed or has no marks: %1. "
                                   "Close %2 first.")
        .arg(which, classNames.size() == 1 ? QCoreApplication::translate("PromotionService", "that exam")
                                           : QCoreApplication::translate("PromotionService", "those exams"));
}

PromotionService::Result PromotionService::promote(const PromotionPlan& plan)
{
    // Opened before the checks, so that what they read is what the writes below act on.
    Transaction transaction(RecordsFile::connection());
    const QStringList open = PromotionStore::classesWithMarks();
    if (!open.isEmpty())
        throw PromotionRefusal(openExamsReason(open));
    const QString incomplete = plan.incompleteReason();
    if (!incomplete.isEmpty())
        throw PromotionRefusal(incomplete);
    // A plan may have been on screen for a while. Its pupils and their present classes are written
    // from the plan's own copy, so it has to describe the records as they are now.
    if (PromotionStore::fingerprint() != plan.basedOn())
        throw PromotionRefusal(QCoreApplication::translate("PromotionService",
                                                           "Pupils or marks have changed since this plan was made. "
                                                           "Read the plan again and check it before promoting."));
    // Classes and streams are not in the fingerprint: each target and chosen stream is
    // looked up again now.
    QHash<qint64, QString> targetNames;
    // This pass checks every class before anything is written, and collects the target names the
    // second pass uses.
    for (size_t c = 0; c < plan.classes().size(); ++c) {
        const PromotionPlan::ClassPlan& classPlan = plan.classes()[c];
        // A class that leaves school or has no pupils needs no target, so a target deleted or
        // renamed since does not block the others.
        if (!classPlan.target || classPlan.pupils.empty())
            continue;
        const PromotionPlan::SchoolClassInfo* info = plan.schoolClass(*classPlan.target);
        const std::optional<QString> name = StructureStore::className(*classPlan.target);
        // A renamed target is refused as well as a deleted one, because the user approved the plan
        // under the old name.
        if (!info || !name || *name != info->name)
            throw PromotionRefusal(
                QCoreApplication::translate("PromotionService",
                                            "The class %1 was to move to no longer exists under that name. "
                                            "Read the plan again before promoting.")
                    .arg(classPlan.name));
        targetNames.insert(*classPlan.target, *name);
        const QStringList streams = streamNames(*classPlan.target);
        for (size_t p = 0; p < classPlan.pupils.size(); ++p) {
            const PromotionPlan::Pupil& pupil = classPlan.pupils[p];
            // Only pupils who really move are checked. The exact comparison works because the plan
            // stores the target's own spelling. If the target had no streams when the plan was
            // made and has some now, a pupil still carrying its old stream is refused unless one
            // of them has that name.
            if (plan.outcome(c, p) == PromotionPlan::Outcome::Moves && !streams.isEmpty() &&
                !streams.contains(pupil.targetStream.value_or(QString())))
                throw PromotionRefusal(QCoreApplication::translate("PromotionService",
                                                                   "The stream chosen for %1 no longer exists in %2. "
                                                                   "Read the plan again before promoting.")
                                           .arg(pupil.name, *name));
        }
    }

    // One moment for the whole run: the promotion and everyone who leaves in it carry the same
    // time.
    const QString now = TimeText::isoNow();
    Result result;
    // Comes before the moves, since each of them is stored under this id.
    result.promotionId = PromotionStore::insertPromotion(now);
    for (size_t c = 0; c < plan.classes().size(); ++c) {
        const PromotionPlan::ClassPlan& classPlan = plan.classes()[c];
        // Each move keeps the ids of the class and stream left, which stay when either
        // is renamed: an undo finds them by id.
        QHash<QString, qint64> streamIds;
        if (!classPlan.pupils.empty()) {
            for (const SchoolStream& stream : StructureStore::streams(classPlan.classId)) {
                // If two streams of the class share a name, the first one read is kept.
                if (!streamIds.contains(stream.name))
                    streamIds.insert(stream.name, stream.id.value_or(0));
            }
        }
        for (size_t p = 0; p < classPlan.pupils.size(); ++p) {
            const PromotionPlan::Pupil& pupil = classPlan.pupils[p];
            PromotionStore::Move move;
            move.studentId = pupil.id;
            move.fromClass = classPlan.name;
            move.fromStream = pupil.stream;
            move.fromClassId = classPlan.classId;
            // 0 when the pupil's stream is not one of the class's; placesFor then treats the
            // stream as having no id and falls back on its name.
            move.fromStreamId = streamIds.value(pupil.stream, 0);
            switch (plan.outcome(c, p)) {
            // Only counted: no move is recorded, so an undo does not touch a pupil who was kept
            // back.
            case PromotionPlan::Outcome::KeptBack:
                ++result.keptBack;
                break;
            case PromotionPlan::Outcome::Leaves:
                // The fingerprint matched: every pupil of the plan is still there.
                PromotionStore::moveToFormer(result.promotionId, move, now);
                ++result.left;
                break;
            case PromotionPlan::Outcome::Moves:
                // The first pass put this name in for every class with a target and pupils, so the
                // lookup finds it.
                move.toClass = targetNames.value(*classPlan.target);
                move.toStream = pupil.targetStream.value_or(pupil.stream);
                PromotionStore::movePupil(result.promotionId, move);
                ++result.moved;
                break;
            }
        }
    }
    // Taken after the moves because they change what it covers: with the plan's fingerprint stored
    // instead, checkUndo would see the promotion itself as a later change and refuse. It is stored
    // before the commit, so it is kept or dropped together with the moves.
    PromotionStore::setFingerprint(result.promotionId, PromotionStore::fingerprint());
    transaction.commit();
    return result;
}

namespace {

// Where an undo puts each pupil of a promotion back: the class it came from, found by
// its id and so under the name it has now, or, when that class is gone (or the move
// was recorded without ids), the class named as the pupil's was; the stream likewise
// within that class. A class without streams takes the pupil's stream as it was, as
// the plan keeps it, and so does a stream that was not one of the class's even then.
// Where no class or stream is left to take a pupil back, `refusal` says which, how
// many pupils it held and what would make the undo possible; the first such place
// in the order of the moves is named.
struct UndoPlaces {
    // Same order and length as the moves passed to placesFor: undo pairs the two by index.
    std::vector<std::pair<QString, QString>> places;  // class name and stream, one per move
    QString refusal;
};

// A place an undo cannot put pupils back into.
struct MissingPlace {
    // DeletedClass is for a move recorded with a class id, NoClassOfTheName for one without. For
    // both, neither the id nor the name led to a class.
    enum class Kind { DeletedClass, NoClassOfTheName, DeletedStream } kind;
    QString className;  // as the pupils had it; for a stream, the class's name now
    QString stream;
    int pupils = 0;
};

QString refusalFor(const MissingPlace& place, const QString& when)
{
    const bool one = place.pupils == 1;
    const QString who =
        one ? QCoreApplication::translate("PromotionService", "the 1 pupil who was in it")
            : QCoreApplication::translate("PromotionService", "the %1 pupils who were in it").arg(place.pupils);
    const QString have = one ? QStringLiteral("has") : QStringLiteral("have");
    switch (place.kind) {
    case MissingPlace::Kind::DeletedClass:
        return QCoreApplication::translate(
                   "PromotionService",
                   "%1 was deleted after the promotion of %2: %3 %4 no class to go back to. Add a class "
                   "named %1 again to undo the promotion.")
            .arg(place.className, when, who, have);
    case MissingPlace::Kind::NoClassOfTheName:
        return QCoreApplication::translate(
                   "PromotionService",
                   "No class is named %1 any more: %3 before the promotion of %2 %4 no class to go back "
                   "to. Give a class the name %1 again to undo the promotion.")
            .arg(place.className, when, who, have);
    // Leaves the switch for the return below, which needs the class's name as well as the
    // stream's.
    case MissingPlace::Kind::DeletedStream:
        break;
    }
    return QCoreApplication::translate(
               "PromotionService",
               "Stream %1 of %5 was deleted after the promotion of %2: %3 %4 no stream to go back to. Add "
               "a stream named %1 to %5 again to undo the promotion.")
        .arg(place.stream, when, who, have, place.className);
}

// Finds a place for each move without writing anything. A class is looked up by id, then by name.
// If class 7 was called Form 2 and is now Form Two, the id still finds it and its pupils go back
// to Form Two. If it was deleted and a new Form 2 was added, the name finds the new one, which is
// why the refusals advise adding or naming a class again.
UndoPlaces placesFor(const std::vector<PromotionStore::Move>& moves, const QString& when)
{
    const std::vector<SchoolClass> classes = StructureStore::classes();
    // Both maps point into `classes`, which therefore has to stay unchanged while they are in use.
    QHash<qint64, const SchoolClass*> byId;
    QHash<QString, const SchoolClass*> byName;
    for (const SchoolClass& schoolClass : classes) {
        byId.insert(schoolClass.id.value_or(0), &schoolClass);
        if (!byName.contains(schoolClass.name))
            byName.insert(schoolClass.name, &schoolClass);  // the first in class order
    }
    std::map<qint64, std::vector<SchoolStream>> streamsOf;  // read once per class; its entries stay put
    const auto streams = [&streamsOf](qint64 classId) -> const std::vector<SchoolStream>& {
        auto found = streamsOf.find(classId);
        if (found == streamsOf.end())
            found = streamsOf.emplace(classId, StructureStore::streams(classId)).first;
        return found->second;
    };
    std::vector<MissingPlace> missing;
    // Counts the pupils per missing place: 12 moves out of the same deleted class make one entry
    // with pupils at 12. The 0 the callers pass is replaced by 1 for a new entry.
    const auto miss = [&missing](MissingPlace place) {
        for (MissingPlace& known : missing) {
            if (known.kind == place.kind && known.className == place.className && known.stream == place.stream) {
                ++known.pupils;
                return;
            }
        }
        place.pupils = 1;
        missing.push_back(std::move(place));
    };

    UndoPlaces result;
    result.places.reserve(moves.size());
    for (const PromotionStore::Move& move : moves) {
        // An id of 0 means none was recorded, so it is not looked up.
        const SchoolClass* schoolClass = move.fromClassId > 0 ? byId.value(move.fromClassId) : nullptr;
        if (!schoolClass)
            schoolClass = byName.value(move.fromClass);
        if (!schoolClass) {
            miss({move.fromClassId > 0 ? MissingPlace::Kind::DeletedClass : MissingPlace::Kind::NoClassOfTheName,
                  move.fromClass, QString(), 0});
            // An empty entry keeps `places` in step with the moves. It is never used to restore a
            // pupil, because a missing place also sets the refusal.
            result.places.emplace_back();
            continue;
        }
        const std::vector<SchoolStream>& ofClass = streams(schoolClass->id.value_or(0));
        std::optional<QString> stream;
        // The id goes first, so a renamed stream is found under its present name even if another
        // stream has taken the old one.
        for (const SchoolStream& candidate : ofClass) {
            if (move.fromStreamId > 0 && candidate.id == move.fromStreamId)
                stream = candidate.name;
        }
        // Reached without a match by id: the stream was added again under its old name, or no id
        // was recorded.
        for (const SchoolStream& candidate : ofClass) {
            if (!stream && candidate.name == move.fromStream)
                stream = candidate.name;
        }
        // The old text is kept only where the class has no streams or the pupil's stream had no
        // id. A recorded id that leads nowhere, in a class that still has streams, means a deleted
        // stream and is a miss.
        if (!stream && (ofClass.empty() || move.fromStreamId == 0))
            stream = move.fromStream;
        if (!stream)
            miss({MissingPlace::Kind::DeletedStream, schoolClass->name, move.fromStream, 0});
        result.places.emplace_back(schoolClass->name, stream.value_or(QString()));
    }
    // Later missing places are not mentioned; they come up in turn once the first has been put
    // right.
    if (!missing.empty())
        result.refusal = refusalFor(missing.front(), when);
    return result;
}

// The one set of rules behind undoCheck and undo, so what the screen offers and what undo accepts
// agree. The tests run in order and the first that fails gives the reason. `latest` is filled
// whenever a promotion exists, even if the undo is refused; the moves and places are handed out
// only when it is allowed. The caller holds the transaction.
PromotionService::UndoCheck checkUndo(std::optional<PromotionStore::Promotion>& latest,
                                      std::vector<PromotionStore::Move>* movesOut = nullptr,
                                      UndoPlaces* placesOut = nullptr)
{
    PromotionService::UndoCheck check;
    latest = PromotionStore::latest();
    if (!latest) {
        check.reason = QCoreApplication::translate("PromotionService", "No promotion has been made.");
        return check;
    }
    // Set before the remaining tests, so a refused check still tells when the promotion was made.
    check.madeAt = latest->madeAt;
    const QString when = PromotionService::shownTime(latest->madeAt);
    if (latest->undone) {
        check.reason =
            QCoreApplication::translate("PromotionService", "The last promotion (%1) has already been undone.")
                .arg(when);
        return check;
    }
    // Compared with the fingerprint promote stored after its moves, so any difference comes from a
    // later change to pupils or marks.
    if (PromotionStore::fingerprint() != latest->fingerprint) {
        check.reason = QCoreApplication::translate("PromotionService",
                                                   "Pupils or marks have changed since the last promotion (%1), "
                                                   "so it can no longer be undone.")
                           .arg(when);
        return check;
    }
    if (const int typed = PromotionStore::pupilsWithRemarksSince(latest->id); typed > 0) {
        check.reason =
            (typed == 1 ? QCoreApplication::translate(
                              "PromotionService", "A remark has been typed for 1 pupil since the last promotion (%2), "
                                                  "so it can no longer be undone.")
                        : QCoreApplication::translate("PromotionService",
                                                      "Remarks have been typed for %1 pupils since the last promotion "
                                                      "(%2), so it can no longer be undone."))
                .arg(typed)
                .arg(when);
        return check;
    }
    // Left until last, as it reads every move and the streams of the classes they came from.
    std::vector<PromotionStore::Move> moves = PromotionStore::moves(latest->id);
    UndoPlaces places = placesFor(moves, when);
    if (!places.refusal.isEmpty()) {
        check.reason = places.refusal;
        return check;
    }
    check.allowed = true;
    if (movesOut)
        *movesOut = std::move(moves);
    if (placesOut)
        *placesOut = std::move(places);
    return check;
}

}  // namespace

PromotionService::UndoCheck PromotionService::undoCheck()
{
    // A preview only: undo runs the same check again inside its own transaction, since the records
    // may change between the two.
    ReadTransaction reading(RecordsFile::connection());
    std::optional<PromotionStore::Promotion> latest;
    return checkUndo(latest);
}

int PromotionService::undo()
{
    Transaction transaction(RecordsFile::connection());
    std::optional<PromotionStore::Promotion> latest;
    std::vector<PromotionStore::Move> moves;
    UndoPlaces places;
    // The check shares the transaction of the writes, so the places it found still hold while
    // pupils are put back.
    const UndoCheck check = checkUndo(latest, &moves, &places);
    if (!check.allowed)
        throw PromotionRefusal(check.reason);
    int putBack = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const PromotionStore::Move& move = moves[i];
        // A pupil who left has to be brought back from the former pupils before its class and
        // stream can be set. A failure here throws before the commit, so the pupils already put
        // back in this loop are not saved either.
        if (move.leftSchool && !PromotionStore::restoreFormer(latest->id, move.studentId))
            throw PromotionRefusal(QCoreApplication::translate(
                "PromotionService", "A pupil who left school at the last promotion is missing "
                                    "from the former pupils, so it cannot be undone."));
        // The place comes from placesFor rather than from the move, so a class or stream renamed
        // since gets its present name.
        PromotionStore::restoreClass(move.studentId, places.places[i].first, places.places[i].second);
        PromotionStore::restoreRemarks(move);
        ++putBack;
    }
    // Makes checkUndo refuse a second undo of the same promotion.
    PromotionStore::markUndone(latest->id);
    transaction.commit();
    return putBack;
}

QString PromotionService::lastPromotionText()
{
    ReadTransaction reading(RecordsFile::connection());
    const std::optional<PromotionStore::Promotion> latest = PromotionStore::latest();
    if (!latest)
        return {};
    int moved = 0;
    int left = 0;
    QStringList into;
    // Each entry stands for a group of pupils, not for one. Leavers are only added up, while each
    // target class also gets its own figure: 30 and 22 arrivals read as "52 moved up (30 into Form
    // 2, 22 into Form 3)".
    for (const PromotionStore::Arrivals& arrivals : PromotionStore::arrivals(latest->id)) {
        if (arrivals.leftSchool) {
            left += arrivals.pupils;
            continue;
        }
        moved += arrivals.pupils;
        into
            << QCoreApplication::translate("PromotionService", "%1 into %2").arg(arrivals.pupils).arg(arrivals.toClass);
    }
    // A part with no pupils is left out, so a promotion with only leavers does not speak of pupils
    // moved up.
    QStringList parts;
    if (moved > 0)
        parts << QCoreApplication::translate("PromotionService", "%1 moved up (%2)")
                     .arg(moved)
                     .arg(into.join(QStringLiteral(", ")));
    if (left > 0)
        parts << QCoreApplication::translate("PromotionService", "%1 left school").arg(left);
    return QCoreApplication::translate("PromotionService", "Pupils promoted on %1: %2.")
        .arg(shownTime(latest->madeAt), parts.join(QStringLiteral(", ")));
}

std::vector<FormerStudent> PromotionService::formerStudents() { return PromotionStore::formerStudents(); }

namespace {

// Text that cannot be parsed as a time is returned unchanged, so the user sees what is stored
// rather than a blank.
QString shown(const QString& isoText, const QString& format)
{
    const std::optional<QDateTime> moment = TimeText::parse(isoText);
    if (!moment)
        return isoText;
    // A fixed English locale keeps the month names the same whatever language the computer is set
    // to.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*moment, format);
}

}  // namespace

QString PromotionService::shownTime(const QString& isoText)
{
    return shown(isoText, QStringLiteral("d MMM yyyy, HH:mm"));
}

QString PromotionService::shownDate(const QString& isoText) { return shown(isoText, QStringLiteral("d MMM yyyy")); }
