#include "school/promotion_service.h"

#include "platform/time_text.h"
#include "school/promotion_refusal.h"
#include "store/promotion_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// Classes in class order: order_index, and the older class first where two share one.
std::vector<SchoolClass> orderedClasses()
{
    std::vector<SchoolClass> classes = StructureStore::classes();
    std::stable_sort(classes.begin(), classes.end(), [](const SchoolClass& a, const SchoolClass& b) {
        if (a.order_index != b.order_index)
            return a.order_index < b.order_index;
        return a.id.value_or(0) < b.id.value_or(0);
    });
    return classes;
}

QStringList streamNames(qint64 classId)
{
    QStringList names;
    for (const SchoolStream& stream : StructureStore::streams(classId))
        names << stream.name;
    return names;
}

QString listed(const QStringList& names)
{
    if (names.size() <= 1)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

}  // namespace

PromotionPlan PromotionService::buildPlan()
{
    ReadTransaction reading(RecordsFile::connection());
    const std::vector<SchoolClass> classes = orderedClasses();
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
        if (i + 1 < classes.size())
            plan.target = classes[i + 1].id.value_or(0);
        if (!listedNames.contains(plan.name)) {
            listedNames.insert(plan.name);
            plan.pupils = pupilsOf.value(plan.name);
        }
        plans.push_back(std::move(plan));
    }
    return PromotionPlan(std::move(infos), std::move(plans), PromotionStore::fingerprint());
}

QStringList PromotionService::classesWithOpenExams() { return PromotionStore::classesWithMarks(); }

QString PromotionService::openExamsReason(const QStringList& classNames)
{
    const QString which = classNames.size() == 1
                              ? QStringLiteral("%1 has marks in its current exam").arg(classNames.front())
                              : QStringLiteral("%1 have marks in their current exams").arg(listed(classNames));
    return QStringLiteral("Pupils can be promoted only when every class's exam is closed or has no marks: %1. "
                          "Close %2 first.")
        .arg(which, classNames.size() == 1 ? QStringLiteral("that exam") : QStringLiteral("those exams"));
}

PromotionService::Result PromotionService::promote(const PromotionPlan& plan)
{
    Transaction transaction(RecordsFile::connection());
    const QStringList open = PromotionStore::classesWithMarks();
    if (!open.isEmpty())
        throw PromotionRefusal(openExamsReason(open));
    const QString incomplete = plan.incompleteReason();
    if (!incomplete.isEmpty())
        throw PromotionRefusal(incomplete);
    if (PromotionStore::fingerprint() != plan.basedOn())
        throw PromotionRefusal(QStringLiteral("Pupils or marks have changed since this plan was made. "
                                              "Read the plan again and check it before promoting."));
    // Classes and streams are not in the fingerprint: each target and chosen stream is
    // looked up again now.
    QHash<qint64, QString> targetNames;
    for (size_t c = 0; c < plan.classes().size(); ++c) {
        const PromotionPlan::ClassPlan& classPlan = plan.classes()[c];
        if (!classPlan.target || classPlan.pupils.empty())
            continue;
        const PromotionPlan::SchoolClassInfo* info = plan.schoolClass(*classPlan.target);
        const std::optional<QString> name = StructureStore::className(*classPlan.target);
        if (!info || !name || *name != info->name)
            throw PromotionRefusal(QStringLiteral("The class %1 was to move to no longer exists under that name. "
                                                  "Read the plan again before promoting.")
                                       .arg(classPlan.name));
        targetNames.insert(*classPlan.target, *name);
        const QStringList streams = streamNames(*classPlan.target);
        for (size_t p = 0; p < classPlan.pupils.size(); ++p) {
            const PromotionPlan::Pupil& pupil = classPlan.pupils[p];
            if (plan.outcome(c, p) == PromotionPlan::Outcome::Moves && !streams.isEmpty() &&
                !streams.contains(pupil.targetStream.value_or(QString())))
                throw PromotionRefusal(QStringLiteral("The stream chosen for %1 no longer exists in %2. "
                                                      "Read the plan again before promoting.")
                                           .arg(pupil.name, *name));
        }
    }

    const QString now = TimeText::isoNow();
    Result result;
    result.promotionId = PromotionStore::insertPromotion(now);
    for (size_t c = 0; c < plan.classes().size(); ++c) {
        const PromotionPlan::ClassPlan& classPlan = plan.classes()[c];
        for (size_t p = 0; p < classPlan.pupils.size(); ++p) {
            const PromotionPlan::Pupil& pupil = classPlan.pupils[p];
            switch (plan.outcome(c, p)) {
            case PromotionPlan::Outcome::KeptBack: ++result.keptBack; break;
            case PromotionPlan::Outcome::Leaves:
                // The fingerprint matched: every pupil of the plan is still there.
                PromotionStore::moveToFormer(result.promotionId, pupil.id, now);
                ++result.left;
                break;
            case PromotionPlan::Outcome::Moves: {
                PromotionStore::Move move;
                move.studentId = pupil.id;
                move.fromClass = classPlan.name;
                move.fromStream = pupil.stream;
                move.toClass = targetNames.value(*classPlan.target);
                move.toStream = pupil.targetStream.value_or(pupil.stream);
                PromotionStore::movePupil(result.promotionId, move);
                ++result.moved;
                break;
            }
            }
        }
    }
    PromotionStore::setFingerprint(result.promotionId, PromotionStore::fingerprint());
    transaction.commit();
    return result;
}

namespace {

PromotionService::UndoCheck checkUndo(std::optional<PromotionStore::Promotion>& latest)
{
    PromotionService::UndoCheck check;
    latest = PromotionStore::latest();
    if (!latest) {
        check.reason = QStringLiteral("No promotion has been made.");
        return check;
    }
    check.madeAt = latest->madeAt;
    const QString when = PromotionService::shownTime(latest->madeAt);
    if (latest->undone) {
        check.reason = QStringLiteral("The last promotion (%1) has already been undone.").arg(when);
        return check;
    }
    if (PromotionStore::fingerprint() != latest->fingerprint) {
        check.reason = QStringLiteral("Pupils or marks have changed since the last promotion (%1), "
                                      "so it can no longer be undone.")
                           .arg(when);
        return check;
    }
    check.allowed = true;
    return check;
}

}  // namespace

PromotionService::UndoCheck PromotionService::undoCheck()
{
    ReadTransaction reading(RecordsFile::connection());
    std::optional<PromotionStore::Promotion> latest;
    return checkUndo(latest);
}

int PromotionService::undo()
{
    Transaction transaction(RecordsFile::connection());
    std::optional<PromotionStore::Promotion> latest;
    const UndoCheck check = checkUndo(latest);
    if (!check.allowed)
        throw PromotionRefusal(check.reason);
    int putBack = 0;
    for (const PromotionStore::Move& move : PromotionStore::moves(latest->id)) {
        if (move.leftSchool) {
            if (!PromotionStore::restoreFormer(latest->id, move.studentId))
                throw PromotionRefusal(QStringLiteral("A pupil who left school at the last promotion is missing "
                                                      "from the former pupils, so it cannot be undone."));
        } else {
            PromotionStore::restoreClass(move.studentId, move.fromClass, move.fromStream);
        }
        ++putBack;
    }
    PromotionStore::markUndone(latest->id);
    transaction.commit();
    return putBack;
}

std::vector<FormerStudent> PromotionService::formerStudents() { return PromotionStore::formerStudents(); }

namespace {

QString shown(const QString& isoText, const QString& format)
{
    const std::optional<QDateTime> moment = TimeText::parse(isoText);
    if (!moment)
        return isoText;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*moment, format);
}

}  // namespace

QString PromotionService::shownTime(const QString& isoText) { return shown(isoText, QStringLiteral("d MMM yyyy, HH:mm")); }

QString PromotionService::shownDate(const QString& isoText) { return shown(isoText, QStringLiteral("d MMM yyyy")); }
