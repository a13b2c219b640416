/*
 * Closes a class's current exam: its results are frozen as a closed exam, the current one is
 * cleared and the class is set up for the next. Closing one class and closing all of them share
 * closeInTransaction, which works on a single class. Both callers check the choice first, open the
 * transaction, and commit only after the closing has succeeded. A refusal is thrown as ExamRefusal
 * and so leaves before the commit. The remaining methods only read, to suggest the next exam,
 * count pupils or list closed exams.
 */
#include "results/exam_service.h"

#include "platform/time_text.h"
#include "results/exam_dates.h"
#include "results/exam_refusal.h"
#include "results/remark_service.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

namespace {

void refuseBadTerm(const ExamService::NextChoice& next)
{
    // A term that was not chosen passes, and closing then takes the suggested one.
    if (next.term && (*next.term < 0 || *next.term > 3))
        throw ExamRefusal(QStringLiteral("The term must be none, 1, 2 or 3."));
}

// A typed date in its stored form; ExamRefusal when it cannot be read.
std::optional<QString> storedDate(const std::optional<QString>& typed, const QString& what)
{
    // A date not given stays absent rather than becoming empty text, because closeInTransaction
    // falls back on the class's own date only when there is no value.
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
    refuseBadTerm(next);
    next.closingDate = storedDate(next.closingDate, QStringLiteral("closing date"));
    next.openingDate = storedDate(next.openingDate, QStringLiteral("opening date"));
    next.nextClosingDate = storedDate(next.nextClosingDate, QStringLiteral("next exam's closing date"));
    next.nextOpeningDate = storedDate(next.nextOpeningDate, QStringLiteral("next exam's opening date"));
    // Only the next exam's pair can be compared here. The dates of the exam being closed may come
    // partly from the class, so closeInTransaction checks them once both are known.
    const QString nextOrder =
        ExamDates::orderProblem(next.nextClosingDate.value_or(QString()), next.nextOpeningDate.value_or(QString()));
    if (!nextOrder.isEmpty())
        throw ExamRefusal(QStringLiteral("Next exam: ") + nextOrder);
    return next;
}

}  // namespace

QString ExamService::noMarksText(const QString& className)
{
    return QStringLiteral("%1 has no marks to close: no pupil of the class has a mark in this exam yet.")
        .arg(className);
}

ExamTexts::Next ExamService::suggestedNext(const SchoolClass& schoolClass)
{
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    // The same calculation closeInTransaction makes, so what is suggested here is what closing
    // fills in for a field left unchosen, as long as the class and profile stay the same.
    return ExamTexts::nextAfter(ExamTexts::effectiveTitle(schoolClass, profile),
                                ExamTexts::effectiveYear(schoolClass, profile), schoolClass.exam_term);
}

ExamService::Readiness ExamService::readiness(qint64 classId)
{
    const std::optional<QString> name = StructureStore::className(classId);
    if (!name)
        return {};
    const ExamStore::MarkedPupils counts = ExamStore::markedPupils(classId, *name);
    // The second figure is the pupils still without marks: 40 pupils of whom 37 have marks give 40
    // and 3.
    return {counts.pupils, counts.pupils - counts.withMarks};
}

// The caller must hold the open transaction and commit it, and schoolClass must have an id. No
// value comes back when no pupil has a mark, and at that point nothing has been written.
std::optional<ExamService::ClosedClass> ExamService::closeInTransaction(const SchoolClass& schoolClass,
                                                                        const NextChoice& next, qint64 sitting,
                                                                        const QString& closedAt)
{
    const qint64 classId = *schoolClass.id;
    const ExamStore::MarkedPupils counts = ExamStore::markedPupils(classId, schoolClass.name);
    if (counts.withMarks == 0)
        return std::nullopt;
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    ClosedExam header;
    header.class_name = schoolClass.name;
    header.title = ExamTexts::effectiveTitle(schoolClass, profile);
    header.year = ExamTexts::effectiveYear(schoolClass, profile);
    header.term = schoolClass.exam_term;
    header.heading = ExamTexts::heading(&schoolClass, profile);
    // Without a profile the three school fields keep their default values.
    if (profile) {
        header.school_name = profile->school_name;
        header.school_address = profile->address;
        header.school_phone = profile->phone;
    }
    header.closing_date = next.closingDate.value_or(schoolClass.closing_date);
    header.opening_date = next.openingDate.value_or(schoolClass.opening_date);
    header.sitting = sitting;
    header.closed_at = closedAt;
    // Checked after the merge because a chosen opening date can clash with a closing date already
    // stored on the class. It also stands before the first write.
    if (const QString order = ExamDates::orderProblem(header.closing_date, header.opening_date); !order.isEmpty())
        throw ExamRefusal(schoolClass.name + QStringLiteral(": ") + order);
    // The frozen results and the remarks belong to the current exam, so both must be taken before
    // it is cleared below.
    const qint64 examId = ExamStore::freeze(
        classId, schoolClass.name, header,
        RemarkService::printedOf(schoolClass.name, PupilStore::inClass(schoolClass.name)));
    ExamStore::clearCurrentExam(schoolClass.name);

    // Worked from the header, which still describes the exam just closed.
    const ExamTexts::Next offered = ExamTexts::nextAfter(header.title, header.year, header.term);
    // Starts from a copy, so the class fields that closing does not touch go back as they were.
    SchoolClass updated = schoolClass;
    // A chosen value wins even when it is empty; the offered one steps in only when nothing was
    // chosen.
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
    // Done before the transaction opens, so a bad term or date is refused without touching the
    // records.
    const NextChoice next = checked(choice);
    Transaction transaction(RecordsFile::connection());
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        throw ExamRefusal(QStringLiteral("The class no longer exists."));
    // Sitting 0 means the class is closed on its own and not as part of a closing of the whole
    // school.
    const std::optional<ClosedClass> closed = closeInTransaction(*schoolClass, next, 0, TimeText::isoNow());
    // A class without marks is an error here, whereas closeAll lists it as skipped and goes on.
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
    qint64 sitting = 0;
    // All classes share one transaction, so a refusal for one of them leaves the loop before the
    // commit and none is closed. They also share one choice, but a title, year or term left open
    // is worked out for each class separately.
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (std::optional<ClosedClass> closed = closeInTransaction(schoolClass, next, sitting, closedAt)) {
            // The id exists only once the first exam is frozen, so that class is passed 0. If its
            // exam gets id 17, each class closed after it is passed 17; classes skipped before it
            // leave the value at 0.
            if (sitting == 0)
                sitting = closed->examId;
            outcome.closed.push_back(std::move(*closed));
        } else {
            outcome.skipped << schoolClass.name;
        }
    }
    // Reached even when every class was skipped; the caller learns that from an empty closed list.
    transaction.commit();
    return outcome;
}

std::vector<ClosedExam> ExamService::closedExams(qint64 classId) { return ExamStore::examsOfClass(classId); }

std::vector<ClosedExam> ExamService::allClosedExams() { return ExamStore::all(); }

std::optional<ClosedExam> ExamService::closedExam(qint64 examId) { return ExamStore::exam(examId); }
