/*
 * Closes the current exam of one class or of the whole school by freezing it into the exam store,
 * sets the class up for its next exam, and reverses this when an exam is reopened. Choices are
 * checked before the write transaction starts and the commit comes last, so an ExamRefusal on the
 * way leaves the records unchanged. Classes closed together share a sitting id, which links them
 * to the school's own exam. A reopening is first worked out as a plan that may carry a refusal;
 * the plan can be read alone, and the reopening itself builds it again before it writes.
 */
#include "exams/exam_service.h"

#include "calendar/calendar_service.h"
#include "calendar/exam_dates.h"
#include "exams/exam_refusal.h"
#include "marks/class_ranking.h"
#include "platform/count_text.h"
#include "platform/time_text.h"
#include "remarks/remark_service.h"
#include "store/calendar_store.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>

namespace {

void refuseBadTerm(const ExamService::NextChoice& next)
{
    // A term that was not chosen passes, and so does 0, which stands for none.
    if (next.term && (*next.term < 0 || *next.term > 3))
        throw ExamRefusal(QCoreApplication::translate("ExamService", "The term must be none, 1, 2 or 3."));
}

// A typed date in its stored form; ExamRefusal when it cannot be read.
std::optional<QString> storedDate(const std::optional<QString>& typed, const QString& what)
{
    // No date given stays no value, so that closing can fall back on the class's own date; an
    // unreadable one is refused instead of being dropped.
    if (!typed)
        return std::nullopt;
    const ExamDates::Reading reading = ExamDates::read(*typed, what);
    if (!reading.problem.isEmpty())
        throw ExamRefusal(reading.problem);
    return reading.iso;
}

// The choice with its dates read and checked before anything is written.
ExamService::NextChoice checked(ExamService::NextChoice next)
{
    // The order of closingDate and openingDate is not checked here, because either may still come
    // from the class. closeInTransaction checks that pair once both are known.
    refuseBadTerm(next);
    next.closingDate = storedDate(next.closingDate, QCoreApplication::translate("ExamService", "closing date"));
    next.openingDate = storedDate(next.openingDate, QCoreApplication::translate("ExamService", "opening date"));
    next.nextClosingDate =
        storedDate(next.nextClosingDate, QCoreApplication::translate("ExamService", "next exam's closing date"));
    next.nextOpeningDate =
        storedDate(next.nextOpeningDate, QCoreApplication::translate("ExamService", "next exam's opening date"));
    // The next exam's dates have no fallback in the class, so their order can be judged now; a
    // date not given is passed as an empty string.
    const QString nextOrder =
        ExamDates::orderProblem(next.nextClosingDate.value_or(QString()), next.nextOpeningDate.value_or(QString()));
    if (!nextOrder.isEmpty())
        throw ExamRefusal(QCoreApplication::translate("ExamService", "Next exam: ") + nextOrder);
    return next;
}

QString quotedHeading(const ClosedExam& exam) { return QLatin1Char('"') + ExamTexts::heading(exam) + QLatin1Char('"'); }

// "Maths (50), English (50)"
QString subjectList(const std::vector<SchoolSubject>& subjects)
{
    QStringList items;
    // The 'g' format with 10 digits drops trailing zeros, so a maximum of 50 prints as 50 and one
    // of 37.5 as 37.5.
    for (const SchoolSubject& subject : subjects)
        items << QStringLiteral("%1 (%2)").arg(subject.name, QString::number(subject.max_marks, 'g', 10));
    return items.isEmpty() ? QCoreApplication::translate("ExamService", "no subjects")
                           : items.join(QStringLiteral(", "));
}

// The live subject each frozen one maps to, by place: no value when the class's
// subjects are no longer the exam's (names and maxima, in order).
std::optional<std::map<qint64, qint64>> subjectMap(const std::vector<SchoolSubject>& frozen,
                                                   const std::vector<SchoolSubject>& live)
{
    // Subjects are paired by place, so a different count already means there is no pairing.
    if (frozen.size() != live.size())
        return std::nullopt;
    std::map<qint64, qint64> map;
    for (size_t i = 0; i < frozen.size(); ++i) {
        // Names and maxima must be exactly equal, since the kept marks go back under the live ids.
        // Frozen Maths 11 and English 12 against live Maths 3 and English 4 give 11 to 3 and 12 to
        // 4; the same live subjects in the other order give no value.
        if (frozen[i].name != live[i].name || frozen[i].max_marks != live[i].max_marks || !frozen[i].id || !live[i].id)
            return std::nullopt;
        map[*frozen[i].id] = *live[i].id;
    }
    // Two empty lists give an empty map, which still counts as a match; callers must test for a
    // value, not for entries.
    return map;
}

// Why the pupils the exam kept cannot have their marks back, or ''.
QString pupilsProblem(const ClosedExam& exam, const QString& className, const std::vector<ExamStore::KeptPupil>& kept)
{
    constexpr int kNamed = 5;
    QStringList named;
    qint64 gone = 0;
    bool deleted = false;
    for (const ExamStore::KeptPupil& pupil : kept) {
        // Pupils still in the class are no obstacle. What remains is told apart in order: in
        // another class or none, left school, or deleted.
        if (pupil.classNow && *pupil.classNow == className)
            continue;
        QString where;
        if (pupil.classNow) {
            where = QCoreApplication::translate("ExamService", "now in %1")
                        .arg(pupil.classNow->isEmpty() ? QCoreApplication::translate("ExamService", "no class")
                                                       : *pupil.classNow);
        } else if (pupil.former) {
            where = QCoreApplication::translate("ExamService", "left school");
        } else {
            where = QStringLiteral("deleted");
            // One deleted pupil is enough to change the ending of the sentence, because moving the
            // others back would not complete the class.
            deleted = true;
        }
        // Each missing pupil is counted, but just the first five are named.
        if (++gone <= kNamed)
            named << QStringLiteral("%1 %2 (%3)").arg(pupil.no).arg(pupil.name, where);
    }
    if (gone == 0)
        return {};
    // With 7 pupils gone, five are named and this adds "and 2 more".
    if (gone > kNamed)
        named << QCoreApplication::translate("ExamService", "and %1 more").arg(gone - kNamed);
    // The texts go in through a single arg call, which replaces the markers in one pass, so a
    // percent sign and digit inside a name or heading is not taken for a marker. The sentence has
    // no full stop yet, as one of two endings follows.
    QString text =
        QCoreApplication::translate("ExamService",
                                    "%1 that %2 kept %3 no longer in %4: %5. Their marks can be put back only while "
                                    "they are pupils of the class")
            .arg(CountText::of(gone, QStringLiteral("pupil"), QStringLiteral("pupils")), quotedHeading(exam),
                 gone == 1 ? QStringLiteral("is") : QStringLiteral("are"), className, named.join(QStringLiteral(", ")));
    text += deleted ? QCoreApplication::translate("ExamService",
                                                  "; a deleted pupil cannot come back, so the exam stays closed.")
                    : QCoreApplication::translate("ExamService", ": undo the promotion or move them back first.");
    return text;
}

}  // namespace

QString ExamService::noMarksText(const QString& className)
{
    return QCoreApplication::translate("ExamService",
                                       "%1 has no marks to close: no pupil of the class has a mark in this exam yet.")
        .arg(className);
}

ExamTexts::Next ExamService::offeredAfter(qint64 classId, const QString& title, const QString& year, qint64 term)
{
    std::vector<ClosedExam> earlier = ExamStore::examsOfClass(classId);  // newest first
    // The calendar work gets the exams oldest first, the reverse of the store's order.
    std::reverse(earlier.begin(), earlier.end());
    const SchoolCalendar calendar = CalendarStore::calendar();
    // The exam's term within the year is settled first, and the following exam is then looked up
    // from that term rather than from the one passed in.
    return CalendarService::nextAfter(calendar, title, year,
                                      CalendarService::termInYear(calendar, title, year, term, earlier));
}

ExamTexts::Next ExamService::suggestedNext(const SchoolClass& schoolClass)
{
    // Keeps the profile, the class's closed exams and the calendar in one consistent read. Nothing
    // is written: closing works the offer out again for itself.
    ReadTransaction read(RecordsFile::connection());
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    return offeredAfter(schoolClass.id.value_or(0), ExamTexts::effectiveTitle(schoolClass, profile),
                        ExamTexts::effectiveYear(schoolClass, profile), schoolClass.exam_term);
}

ExamService::Readiness ExamService::readiness(qint64 classId)
{
    const std::optional<QString> name = StructureStore::className(classId);
    // A class that is gone gives the default Readiness rather than an error.
    if (!name)
        return {};
    const ExamStore::MarkedPupils counts = ExamStore::markedPupils(classId, *name);
    // The second figure is the pupils still without marks: 40 pupils of whom 38 have marks gives
    // 40 and 2.
    return {counts.pupils, counts.pupils - counts.withMarks};
}

// Must run inside the caller's Transaction, with a class that has an id. It does the whole change
// for one class in a fixed order: freeze, clear, then set up the next exam. No value means that
// the class had no marks and nothing was written for it.
std::optional<ExamService::ClosedClass> ExamService::closeInTransaction(const SchoolClass& schoolClass,
                                                                        const NextChoice& next, qint64 sitting,
                                                                        const QString& closedAt)
{
    const qint64 classId = *schoolClass.id;
    const ExamStore::MarkedPupils counts = ExamStore::markedPupils(classId, schoolClass.name);
    // Returns before the first write, so closeAll can skip this class and carry on with the
    // others.
    if (counts.withMarks == 0)
        return std::nullopt;
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    // Filled from the class as it stands before the update further down, since that update
    // replaces the title, year, term and dates with the next exam's.
    ClosedExam header;
    header.class_name = schoolClass.name;
    header.title = ExamTexts::effectiveTitle(schoolClass, profile);
    header.year = ExamTexts::effectiveYear(schoolClass, profile);
    header.term = schoolClass.exam_term;
    header.heading = ExamTexts::heading(&schoolClass, profile);
    if (profile) {
        header.school_name = profile->school_name;
        header.school_address = profile->address;
        header.school_phone = profile->phone;
    }
    // A date chosen at closing wins over the class's own.
    header.closing_date = next.closingDate.value_or(schoolClass.closing_date);
    header.opening_date = next.openingDate.value_or(schoolClass.opening_date);
    header.sitting = sitting;
    header.closed_at = closedAt;
    // What a reopening gives back to the class (the remarks' kinds are kept by freeze).
    header.class_exam_title = schoolClass.exam_title;
    // The class's own title and year are kept beside the effective ones above, which may come from
    // the profile. Reopening restores these, so a class that relied on the profile does so again.
    header.class_exam_year = schoolClass.exam_year;
    header.reopenable = true;
    // Checked on the final pair, as one date may be chosen and the other the class's own. During
    // closeAll a refusal here stops the whole school's closing, so the message names the class.
    if (const QString order = ExamDates::orderProblem(header.closing_date, header.opening_date); !order.isEmpty())
        throw ExamRefusal(schoolClass.name + QStringLiteral(": ") + order);
    // Has to come before clearCurrentExam, which empties what is being frozen. The printed remarks
    // are also gathered from the live pupils at this point.
    const qint64 examId =
        ExamStore::freeze(classId, schoolClass.name, header,
                          RemarkService::printedOf(schoolClass.name, PupilStore::inClass(schoolClass.name)));
    ExamStore::clearCurrentExam(schoolClass.name);

    // Worked from the header's effective texts, not from the class's own fields, which may be
    // blank.
    const ExamTexts::Next offered = offeredAfter(classId, header.title, header.year, header.term);
    // A copy, so that the fields not set below keep their stored values.
    SchoolClass updated = schoolClass;
    // The offer fills in just what was not chosen. A title or year chosen as blank is present, so
    // it stays blank; likewise a chosen term of 0 is kept.
    updated.exam_title = next.title.value_or(offered.title).trimmed();
    updated.exam_year = next.year.value_or(offered.year).trimmed();
    updated.exam_term = next.term.value_or(offered.term);
    // The dates belong to the exam that closed; the next one has those chosen for it.
    updated.closing_date = next.nextClosingDate.value_or(QString());
    updated.opening_date = next.nextOpeningDate.value_or(QString());
    StructureStore::updateClass(updated);
    return ClosedClass{schoolClass.name, examId, ExamStore::pupilCount(examId)};
}

qint64 ExamService::closeExam(qint64 classId, const NextChoice& choice)
{
    // Bad choices are refused before a write transaction is opened.
    const NextChoice next = checked(choice);
    Transaction transaction(RecordsFile::connection());
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        throw ExamRefusal(QCoreApplication::translate("ExamService", "The class no longer exists."));
    // The sitting is 0 because the class closes alone. closeSchoolExam is not called on this path,
    // so the school's open exam stays as it is.
    const std::optional<ClosedClass> closed = closeInTransaction(*schoolClass, next, 0, TimeText::isoNow());
    // Leaves without a commit. Here a class without marks is an error, while closeAll merely lists
    // it as skipped.
    if (!closed)
        throw ExamRefusal(noMarksText(schoolClass->name));
    transaction.commit();
    return closed->examId;
}

ExamService::Outcome ExamService::closeAll(const NextChoice& choice)
{
    const NextChoice next = checked(choice);
    Outcome outcome;
    Transaction transaction(RecordsFile::connection());
    // One sitting of the school, closed at one moment: the first class closed names it.
    const QString closedAt = TimeText::isoNow();
    // 0 until a class has closed. If the first class has no marks, the second closes as exam 21
    // with sitting 0, and the third is then given 21.
    qint64 sitting = 0;
    qint64 firstClass = 0;
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (std::optional<ClosedClass> closed = closeInTransaction(schoolClass, next, sitting, closedAt)) {
            if (sitting == 0) {
                sitting = closed->examId;
                firstClass = *schoolClass.id;
            }
            outcome.closed.push_back(std::move(*closed));
        } else {
            outcome.skipped << schoolClass.name;
        }
    }
    // When no class had marks, the school's exam is left open and the outcome holds just the
    // skipped names.
    if (sitting != 0)
        closeSchoolExam(sitting, firstClass, closedAt);
    // One commit for all classes and the school's exam, so a refusal in a late class also undoes
    // the classes before it.
    transaction.commit();
    return outcome;
}

// Runs after the classes are closed and in the same transaction: sitting must be an exam already
// frozen, and firstClassId a stored class already set up for its next exam.
void ExamService::closeSchoolExam(qint64 sitting, qint64 firstClassId, const QString& closedAt)
{
    // The school's exam closes as the sitting just written, under the texts its first
    // class's documents printed; the next one opens as that class's next exam is set.
    const std::optional<ClosedExam> first = ExamStore::exam(sitting);
    // A school without an open exam gets one here, opened and closed at the same moment, so that
    // the sitting still has a school exam to belong to.
    SchoolExam exam = CalendarStore::openExam().value_or(SchoolExam{});
    if (exam.id == 0) {
        exam.opened_at = closedAt;
        exam.id = CalendarStore::open(exam);
    }
    CalendarStore::close(exam.id, *first, closedAt);
    // Read again from the store, because closeInTransaction has since given the class its next
    // title, term and dates. The copy held by closeAll still describes the exam that closed.
    const std::optional<SchoolClass> after = StructureStore::classWithId(firstClassId);
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    SchoolExam next;
    next.title = ExamTexts::effectiveTitle(*after, profile);
    next.year = ExamTexts::effectiveYear(*after, profile);
    next.term = after->exam_term;
    next.closing_date = after->closing_date;
    next.opening_date = after->opening_date;
    next.opened_at = closedAt;
    CalendarStore::open(next);
}

// others are the exams of the same sitting that stay closed, without the one being reopened. They
// decide whether the school's exam reopens, changes its sitting id or stays as it is.
void ExamService::reopenSchoolExam(const ClosedExam& exam, const std::vector<ClosedExam>& others)
{
    const std::optional<SchoolExam> schoolExam = CalendarStore::ofSitting(exam.sitting);
    // The sitting has no school exam, so the calendar has nothing to change.
    if (!schoolExam)
        return;
    if (others.empty()) {
        // No class's exam of the sitting is left closed: the school sits it again, and
        // the exam opened after it (empty, or the reopening was refused) is set aside.
        CalendarStore::removeOpenAfter(schoolExam->id);
        // Follows the removal of the later open exam, so that the school does not have two open at
        // once.
        CalendarStore::reopen(schoolExam->id);
        return;
    }
    // A sitting bears the id of one of its exams, so when that exam reopens, the lowest remaining
    // id takes over. In sitting 21 with exams 21, 22 and 23, reopening 21 renames it to 22, while
    // reopening 22 changes nothing here.
    if (exam.id == exam.sitting) {
        qint64 first = others.front().id;
        for (const ClosedExam& other : others)
            first = std::min(first, other.id);
        CalendarStore::renameSitting(exam.sitting, first);
    }
}

std::vector<SchoolExam> ExamService::schoolExams() { return CalendarStore::schoolExams(); }

// Builds the plan for one exam without writing. The checks run in turn and the first that fails
// sets refusal and returns; an empty refusal means the exam can be reopened. It opens no
// transaction itself: its callers hold one, so the checks see the same records.
ExamService::Reopening ExamService::reopeningIn(const ClosedExam& exam)
{
    Reopening reopening;
    reopening.exam = exam;
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(exam.class_id);
    if (!schoolClass) {
        reopening.refusal = QCoreApplication::translate(
                                "ExamService", "The class %1 no longer exists, so its exam %2 cannot be reopened.")
                                .arg(exam.class_name, quotedHeading(exam));
        return reopening;
    }
    const QString& name = schoolClass->name;
    reopening.className = name;
    reopening.currentHeading = ExamTexts::heading(&*schoolClass, ProfileStore::first());
    // A class has one current exam to give back into, so a later closed exam blocks the older
    // ones.
    if (const qint64 latest = ExamStore::latestExamId(exam.class_id); latest != exam.id) {
        const std::optional<ClosedExam> later = ExamStore::exam(latest);
        reopening.refusal =
            QCoreApplication::translate("ExamService",
                                        "Only the newest closed exam of a class can be reopened: %1 closed %2 "
                                        "after %3.")
                .arg(name, later ? quotedHeading(*later) : QCoreApplication::translate("ExamService", "another exam"),
                     quotedHeading(exam));
        return reopening;
    }
    if (!exam.reopenable) {
        reopening.refusal = QCoreApplication::translate(
                                "ExamService", "%1 of %2 was closed by an earlier version of KALVO, which did not keep "
                                               "what reopening puts back (the class's own exam title and which remarks "
                                               "were typed), so it stays closed.")
                                .arg(quotedHeading(exam), name);
        return reopening;
    }
    const ExamStore::CurrentUse use = ExamStore::currentUse(exam.class_id, name);
    // Marks and typed remarks both count as use, and either alone is enough to refuse. The
    // sentence joins the two when both are present.
    if (use.marked > 0 || use.remarked > 0) {
        QStringList held;
        if (use.marked > 0)
            held << QCoreApplication::translate("ExamService", "marks of ") +
                        CountText::of(use.marked, QStringLiteral("pupil"), QStringLiteral("pupils"));
        if (use.remarked > 0)
            held << QCoreApplication::translate("ExamService", "typed remarks of ") +
                        CountText::of(use.remarked, QStringLiteral("pupil"), QStringLiteral("pupils"));
        reopening.refusal =
            QCoreApplication::translate("ExamService",
                                        "%1's current exam, \"%2\", already has %3. An exam is reopened only "
                                        "while the exam after it has no marks and no typed remarks, so that "
                                        "nothing is lost; %4 stays closed.")
                .arg(name, reopening.currentHeading, held.join(QStringLiteral(" and ")), quotedHeading(exam));
        return reopening;
    }
    const std::vector<SchoolSubject> frozen = ExamStore::subjects(exam.id);
    const std::vector<SchoolSubject> live = StructureStore::subjects(exam.class_id);
    // Just whether a mapping exists matters here; reopenExam builds it again when it needs the
    // ids.
    if (!subjectMap(frozen, live)) {
        reopening.refusal =
            QCoreApplication::translate("ExamService",
                                        "%1's subjects have changed since %2 was closed: it kept %3, and the class "
                                        "now has %4. Put the subjects back as they were to reopen it.")
                .arg(name, quotedHeading(exam), subjectList(frozen), subjectList(live));
        return reopening;
    }
    const std::vector<ExamStore::KeptPupil> kept = ExamStore::keptPupils(exam.id);
    // pupilsProblem answers with an empty text when all kept pupils are still in the class, so its
    // result can be the refusal directly.
    reopening.refusal = pupilsProblem(exam, name, kept);
    if (!reopening.refusal.isEmpty())
        return reopening;
    std::set<qint64> keptIds;
    for (const ExamStore::KeptPupil& pupil : kept)
        keptIds.insert(pupil.studentId);
    // Counts the pupils now in the class whom the exam did not keep, such as those who joined
    // since; with 40 in the class and 38 of them kept it is 2. This is told to the user but does
    // not prevent reopening.
    for (const StudentRecord& pupil : PupilStore::inClass(name))
        reopening.withoutMarks += pupil.id && !keptIds.count(*pupil.id);
    return reopening;
}

std::optional<ExamService::Reopening> ExamService::reopeningOf(qint64 examId)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<ClosedExam> exam = ExamStore::exam(examId);
    // No value means there is no such exam; an exam that exists but cannot be reopened comes back
    // with its refusal.
    if (!exam)
        return std::nullopt;
    return reopeningIn(*exam);
}

std::optional<ExamService::Reopening> ExamService::reopeningOfClass(qint64 classId)
{
    ReadTransaction read(RecordsFile::connection());
    const qint64 latest = ExamStore::latestExamId(classId);
    // An id of 0 means the class has no closed exam. Since the newest is asked for, the refusal
    // about a later exam does not arise on this path.
    const std::optional<ClosedExam> exam = latest ? ExamStore::exam(latest) : std::nullopt;
    if (!exam)
        return std::nullopt;
    return reopeningIn(*exam);
}

std::vector<ClosedExam> ExamService::closedTogetherWith(qint64 examId) { return ExamStore::closedWith(examId); }

std::optional<qint64> ExamService::latestClosedExam()
{
    const std::vector<ClosedExam> all = ExamStore::all();
    if (all.empty())
        return std::nullopt;
    // Takes the end of the list, so it relies on ExamStore::all putting the newest exam last.
    return all.back().id;
}

// Works in two passes within one transaction: first a plan for each exam, then the writes. Nothing
// is changed until all the plans are free of refusals.
std::vector<ExamService::ReopenedClass> ExamService::reopenExam(qint64 examId, bool withOthers)
{
    Transaction transaction(RecordsFile::connection());
    const std::optional<ClosedExam> exam = ExamStore::exam(examId);
    if (!exam)
        throw ExamRefusal(
            QCoreApplication::translate("ExamService", "There is no closed exam %1 to reopen.").arg(examId));
    std::vector<ClosedExam> exams{*exam};
    if (withOthers) {
        for (ClosedExam& other : ExamStore::closedWith(examId))
            exams.push_back(std::move(other));
    }
    // In class order, as the school lists its classes (a class that is gone, last).
    const std::vector<SchoolClass> classes = StructureStore::classes();
    const auto place = [&classes](const ClosedExam& one) {
        const auto found =
            std::find_if(classes.begin(), classes.end(), [&one](const SchoolClass& c) { return c.id == one.class_id; });
        // The index in the class list serves as the sort key. A class that is not found gives
        // classes.size(), past each real index.
        return found - classes.begin();
    };
    // A stable sort, so exams whose classes are gone, which share one key, keep the order they
    // were gathered in.
    std::stable_sort(exams.begin(), exams.end(),
                     [&place](const ClosedExam& a, const ClosedExam& b) { return place(a) < place(b); });

    std::vector<Reopening> plans;
    QStringList refusals;
    for (const ClosedExam& one : exams) {
        plans.push_back(reopeningIn(one));
        // Refusals are collected instead of thrown at once, so the user sees the obstacles of all
        // the classes together, one to a line.
        if (!plans.back().refusal.isEmpty())
            refusals << plans.back().refusal;
    }
    if (!refusals.isEmpty())
        throw ExamRefusal(refusals.join(QLatin1Char('\n')));

    std::vector<ReopenedClass> reopened;
    for (const Reopening& plan : plans) {
        const ClosedExam& one = plan.exam;
        // Has a value because the plan would have been refused for a class that is gone; the same
        // holds for the subject map below.
        SchoolClass schoolClass = *StructureStore::classWithId(one.class_id);
        const std::map<qint64, qint64> subjects =
            *subjectMap(ExamStore::subjects(one.id), StructureStore::subjects(one.class_id));
        // This count and the list of exams closed together are read before ExamStore::reopen,
        // which takes the exam out of the closed ones.
        const qint64 pupils = ExamStore::pupilCount(one.id);
        const std::vector<ClosedExam> others = ExamStore::closedWith(one.id);
        ExamStore::reopen(one.id, subjects);
        reopenSchoolExam(one, others);
        // The title and year come from the class's own saved fields, not from the printed ones.
        // The term and dates come from the exam itself, so dates chosen at closing return with it.
        schoolClass.exam_title = one.class_exam_title;
        schoolClass.exam_year = one.class_exam_year;
        schoolClass.exam_term = one.term;
        schoolClass.closing_date = one.closing_date;
        schoolClass.opening_date = one.opening_date;
        StructureStore::updateClass(schoolClass);
        // Ranks the class once the marks are back; before the reopening there would have been none
        // to rank.
        ClassRanking::rerankClass(*schoolClass.id, schoolClass.name);
        reopened.push_back({schoolClass.name, one.id, pupils, plan.withoutMarks});
    }
    // Reached when all the exams are back; an exception during an earlier class leaves none of
    // them reopened.
    transaction.commit();
    return reopened;
}

// This and the two reads below are a single store call each, so they open no read transaction of
// their own.
std::vector<ClosedExam> ExamService::closedExams(qint64 classId) { return ExamStore::examsOfClass(classId); }

std::vector<ClosedExam> ExamService::allClosedExams() { return ExamStore::all(); }

std::optional<ClosedExam> ExamService::closedExam(qint64 examId) { return ExamStore::exam(examId); }
