/*
 * Places a class's exams in their years and terms and reads from them what results, trends and
 * cards need. placedExams builds the list in the order sat; yearsAndTerms, averages and exams each
 * filter it and then read the marks or figures they need. An empty closedExamId marks the current
 * exam, which counts once the class has a mark. plannedExam joins an exam to the calendar for its
 * weight, short title and year-result flag. Each public call reads the records afresh, so calls
 * that must agree belong in one read transaction.
 */
#include "terms/term_exams_reader.h"

#include "calendar/calendar_service.h"
#include "calendar/exam_texts.h"
#include "remarks/remark_service.h"
#include "store/calendar_store.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"

#include <algorithm>
#include <set>

namespace {

// An exam of the class placed in its year and term, before its marks are read.
struct Placed {
    QString title;
    QString year;
    qint64 term = 0;
    std::optional<qint64> closedExamId;  // none: the current exam
};

// Every exam of the class in the order sat: its closed exams by id, then the current
// one, each exam set with no term placed by the calendar.
std::vector<Placed> placedExams(const SchoolClass& schoolClass, const SchoolCalendar& calendar)
{
    // The class must have its id set. The list is turned round to run oldest first, which the
    // callers' order and the list of earlier exams below both depend on.
    std::vector<ClosedExam> closed = ExamStore::examsOfClass(*schoolClass.id);
    std::reverse(closed.begin(), closed.end());
    std::vector<Placed> placed;
    placed.reserve(closed.size() + 1);
    std::vector<ClosedExam> earlier;
    for (const ClosedExam& exam : closed) {
        placed.push_back({exam.title, exam.year,
                          CalendarService::termInYear(calendar, exam.title, exam.year, exam.term, earlier), exam.id});
        // Added only after the exam is placed, so termInYear is given just the exams sat before
        // it. They go in as stored, with the term they were closed with and not the one found
        // here.
        earlier.push_back(exam);
    }
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    const QString title = ExamTexts::effectiveTitle(schoolClass, profile);
    const QString year = ExamTexts::effectiveYear(schoolClass, profile);
    placed.push_back({title, year, CalendarService::termInYear(calendar, title, year, schoolClass.exam_term, earlier),
                      std::nullopt});
    return placed;
}

// The exam the calendar plans under this title in this term, or nullptr.
const PlannedExam* plannedExam(const SchoolCalendar& calendar, const QString& title, qint64 term)
{
    const std::optional<CalendarService::Place> place = CalendarService::placeOf(calendar, title, term);
    // An exam left at term 0 gets no plan, even when placeOf finds its title.
    if (!place || term == 0)
        return nullptr;
    // The pointer returned leads into the caller's calendar, so it holds only while that calendar
    // is alive and unchanged.
    for (const CalendarTerm& each : calendar.terms) {
        if (each.term == place->term)
            return place->index < each.exams.size() ? &each.exams[place->index] : nullptr;
    }
    return nullptr;
}

}  // namespace

std::vector<TermExamsReader::YearTerms> TermExamsReader::yearsAndTerms(qint64 classId)
{
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return {};
    const SchoolCalendar calendar = CalendarStore::calendar();
    const bool fromOneExam = calendar.yearResultExam().has_value();
    const std::vector<Placed> placed = placedExams(*schoolClass, calendar);
    std::vector<YearTerms> years;
    // Walking back from the latest exam adds each year at its newest exam, which puts the years
    // newest first without a sort.
    for (auto exam = placed.rbegin(); exam != placed.rend(); ++exam) {
        if (exam->term < 1 || exam->term > 3)
            continue;
        // The current exam is in its term once it holds a mark.
        if (!exam->closedExamId && !MarksStore::classHasMarks(classId))
            continue;
        auto year = std::find_if(years.begin(), years.end(), [&](const YearTerms& y) { return y.year == exam->year; });
        // When the calendar names one exam for the year's result, the flag starts false and is
        // raised below once that exam turns up among those sat; otherwise it starts true.
        if (year == years.end())
            year = years.insert(years.end(), {exam->year, {}, !fromOneExam});
        if (std::find(year->terms.begin(), year->terms.end(), exam->term) == year->terms.end())
            year->terms.push_back(exam->term);
        if (const PlannedExam* planned = plannedExam(calendar, exam->title, exam->term);
            planned && planned->year_result)
            year->hasYearResult = true;
    }
    // The walk back gathers terms latest first, such as 3, 2, 1, so they are put in ascending
    // order here.
    for (YearTerms& year : years)
        std::sort(year.terms.begin(), year.terms.end());
    return years;
}

std::vector<qint64> TermExamsReader::terms(qint64 classId, const QString& year)
{
    // The loop keeps the returned list alive until it ends, so the matching year's terms can be
    // moved out of it.
    for (YearTerms& each : yearsAndTerms(classId)) {
        if (each.year == year)
            return std::move(each.terms);
    }
    return {};
}

TermExamsReader::ExamPupils TermExamsReader::pupilsOf(qint64 classId, const CountedExam& exam)
{
    ExamPupils of;
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return of;
    if (exam.closedExamId) {
        of.pupils = ExamStore::results(*exam.closedExamId);
        of.remarks = ExamStore::remarks(*exam.closedExamId);
        // If the exam itself is not found, both dates stay empty and the pupils and remarks
        // already read are kept.
        if (const std::optional<ClosedExam> closed = ExamStore::exam(*exam.closedExamId)) {
            of.closingDate = closed->closing_date;
            of.openingDate = closed->opening_date;
        }
        // A closed exam's pupils carry the class's name then; the result is the class's now.
        for (StudentRecord& pupil : of.pupils)
            pupil.class_name = schoolClass->name;
    } else {
        of.pupils = PupilStore::inClass(schoolClass->name);
        // The remarks are asked for the pupils just read, so the pupils must come first.
        of.remarks = RemarkService::printedOf(schoolClass->name, of.pupils);
        of.closingDate = schoolClass->closing_date;
        of.openingDate = schoolClass->opening_date;
    }
    return of;
}

std::vector<TermExamsReader::SatAverages> TermExamsReader::averages(qint64 classId, const QString& year,
                                                                    qint64 lastTerm, const std::vector<qint64>& pupils)
{
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return {};
    std::vector<SatAverages> exams;
    // Indexes are kept because exams still grows in this loop and pointers into it could dangle.
    // Each is taken just before its entry is pushed, so nothing may be pushed in between.
    std::map<qint64, size_t> closedAt;  // exam id -> index in exams
    std::optional<size_t> currentAt;
    for (const Placed& exam : placedExams(*schoolClass, CalendarStore::calendar())) {
        if (exam.year != year || exam.term < 1 || exam.term > lastTerm)
            continue;
        if (exam.closedExamId)
            closedAt.emplace(*exam.closedExamId, exams.size());
        else if (MarksStore::classHasMarks(classId))
            currentAt = exams.size();
        else
            continue;
        exams.push_back({exam.title, exam.term, {}});
    }
    const std::set<qint64> wanted(pupils.begin(), pupils.end());
    for (const auto& [examId, at] : closedAt) {
        for (const StudentRecord& pupil : ExamStore::resultFigures(examId)) {
            // A pupil with a total of 0 did not sit the exam and gets no entry, so a missing entry
            // must not be read as an average of 0.
            if (pupil.id && pupil.total > 0 && wanted.count(*pupil.id))
                exams[at].averages[*pupil.id] = pupil.average;
        }
    }
    if (currentAt) {
        // The current exam's figures come from the pupils' own records, under the same test as a
        // closed exam's.
        for (const StudentRecord& pupil : PupilStore::inClass(schoolClass->name)) {
            if (pupil.id && pupil.total > 0 && wanted.count(*pupil.id))
                exams[*currentAt].averages[*pupil.id] = pupil.average;
        }
    }
    return exams;
}

TermExamsReader::YearRule TermExamsReader::yearRule()
{
    const SchoolCalendar calendar = CalendarStore::calendar();
    YearRule rule;
    rule.examTitle = calendar.yearResultExam();
    // A term planned without a weight gets a key with no value, and a term the calendar lacks gets
    // no key; weightOf answers none for both.
    for (const CalendarTerm& term : calendar.terms)
        rule.termWeights[term.term] = term.weight;
    return rule;
}

std::vector<CountedExam> TermExamsReader::exams(qint64 classId, const QString& year, qint64 term)
{
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return {};
    const SchoolCalendar calendar = CalendarStore::calendar();
    std::vector<CountedExam> exams;
    for (const Placed& exam : placedExams(*schoolClass, calendar)) {
        if (exam.year != year || exam.term != term)
            continue;
        CountedExam counted;
        counted.title = exam.title;
        counted.closedExamId = exam.closedExamId;
        // An exam the calendar does not plan keeps no weight: it counts like the others.
        if (const PlannedExam* planned = plannedExam(calendar, exam.title, exam.term)) {
            counted.weight = planned->weight;
            counted.yearResult = planned->year_result;
            counted.shortTitle = planned->short_title;
        }
        // Covers an exam with no plan as well as a planned one whose short title is blank.
        if (counted.shortTitle.isEmpty())
            counted.shortTitle = ExamTexts::shortTitle(exam.title, 0);
        if (exam.closedExamId) {
            counted.subjects = ExamStore::subjects(*exam.closedExamId);
            counted.marks = ExamStore::marks(*exam.closedExamId);
        } else {
            // The marks are needed here anyway, so they are tested directly instead of through
            // classHasMarks. Only the current exam is dropped for having none; a closed exam stays
            // in the list even with no marks.
            counted.marks = MarksStore::classMarks(classId);
            if (counted.marks.empty())
                continue;
            counted.subjects = StructureStore::subjects(classId);
        }
        exams.push_back(std::move(counted));
    }
    return exams;
}
