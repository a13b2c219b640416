/*
 * Gathers marks from the record stores and turns them into analyses of a class or the whole
 * school, for the current exam, a closed one, or a term's or year's result. Each route opens a
 * ReadTransaction before its first query, loads a ReportState per class, pairs it with an earlier
 * one as a Sitting and passes the sittings to ExamAnalysis::of. Headings and trend are filled in
 * afterwards, since they need the finished analysis or the list of closed exams. Trend helpers
 * expect exams grouped and oldest first, while a class's exams are listed newest first, so the
 * routes reverse them.
 */
#include "reports/exam_analysis_reader.h"

#include "calendar/exam_texts.h"
#include "platform/time_text.h"
#include "reports/school_export.h"
#include "reports/term_report.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "terms/term_exams_reader.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>

namespace {

// The school's closed exams by sitting, oldest sitting first (sitting ids grow with
// time), each sitting's exams in closing order.
std::vector<std::vector<ClosedExam>> sittingsOf(const std::vector<ClosedExam>& all)
{
    // The map's ascending keys give the order of the result. An exam without a sitting is keyed by
    // its own id and so stands alone: exams 5 and 6 in sitting 5 and exam 7 in sitting 0 give the
    // groups {5, 6} and {7}.
    std::map<qint64, std::vector<ClosedExam>> bySitting;
    for (const ClosedExam& exam : all)  // oldest first
        bySitting[exam.sitting > 0 ? exam.sitting : exam.id].push_back(exam);
    std::vector<std::vector<ClosedExam>> ordered;
    for (auto& entry : bySitting)
        ordered.push_back(std::move(entry.second));
    return ordered;
}

// The one text every exam of a sitting gives, or none when they differ.
template <typename Text>
std::optional<QString> commonText(const std::vector<ClosedExam>& exams, Text text)
{
    // Stays empty until the first text is read, so an empty list also answers nullopt, and callers
    // treat it as they treat exams that differ.
    std::optional<QString> common;
    for (const ClosedExam& exam : exams) {
        const QString value = text(exam);
        if (common && *common != value)
            return std::nullopt;
        common = value;
    }
    return common;
}

// "14/03/2026 09:05": when the sitting closed, as the school writes dates.
QString closedText(const ClosedExam& exam)
{
    // A time that cannot be parsed is printed just as it is stored.
    const std::optional<QDateTime> moment = TimeText::parse(exam.closed_at);
    return moment ? moment->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : exam.closed_at;
}

// A sitting as a list names it: its exams' label when they agree, with the time it
// closed when another sitting of `all` has the same label; "Classes at different
// exams, closed …" when they differ.
QString sittingLabel(const std::vector<ClosedExam>& sitting, const std::vector<std::vector<ClosedExam>>& all)
{
    const std::optional<QString> label = commonText(sitting, [](const ClosedExam& e) { return ExamTexts::label(e); });
    if (!label)
        return ExamAnalysisReader::kDifferentExams + QStringLiteral(", closed ") + closedText(sitting.front());
    // Sittings are told apart by the id of their first exam, so neither list may hold an empty
    // group. A sitting whose exams disagree gives nullopt here and cannot equal the label, which
    // has a value at this point. If two sittings are both "Mid-term", each of them gets its
    // closing time.
    const bool repeated = std::any_of(all.begin(), all.end(), [&](const std::vector<ClosedExam>& other) {
        return other.front().id != sitting.front().id &&
               commonText(other, [](const ClosedExam& e) { return ExamTexts::label(e); }) == label;
    });
    return repeated ? *label + QStringLiteral(", closed ") + closedText(sitting.front()) : *label;
}

// The heading a sitting's documents print: the heading its exams printed when they
// agree, with the time it closed when the list needs it to tell the sitting apart.
QString sittingHeading(const std::vector<ClosedExam>& sitting, const std::vector<std::vector<ClosedExam>>& all)
{
    const std::optional<QString> heading =
        commonText(sitting, [](const ClosedExam& e) { return ExamTexts::heading(e); });
    const QString label = sittingLabel(sitting, all);
    if (!heading)
        return label;
    // sittingLabel() has already decided whether a closing time is needed: its answer differs from
    // the plain label just when it added one, and the heading then gets the same addition. When
    // the headings agree but the labels do not, the heading is printed without a time.
    const std::optional<QString> plain = commonText(sitting, [](const ClosedExam& e) { return ExamTexts::label(e); });
    return plain && label != *plain ? *heading + QStringLiteral(", closed ") + closedText(sitting.front()) : *heading;
}

// A chart's short title for exams taken together: theirs when they agree.
QString sharedShortTitle(const std::vector<std::pair<QString, qint64>>& titles)
{
    // Each pair is a title and its term, and the comparison is made on the short forms, so titles
    // that are worded differently but shorten alike still count as the same. No titles at all give
    // the mixed title.
    std::optional<QString> common;
    for (const auto& [title, term] : titles) {
        const QString form = ExamTexts::shortTitle(title, term);
        if (common && *common != form)
            return ExamAnalysisReader::kMixedShortTitle;
        common = form;
    }
    return common.value_or(ExamAnalysisReader::kMixedShortTitle);
}

// Carries both names of a sitting, the short title and the full label. The label is worked out
// against `all`, so it gets a closing time when another sitting there has the same label.
ExamAnalysis::TrendPoint pointOf(const std::vector<ClosedExam>& sitting,
                                 const std::vector<std::vector<ClosedExam>>& all, qint64 meanTenths)
{
    std::vector<std::pair<QString, qint64>> titles;
    for (const ClosedExam& exam : sitting)
        titles.emplace_back(exam.title, exam.term);
    return {sharedShortTitle(titles), sittingLabel(sitting, all), meanTenths};
}

// The mean average of closed exams taken together.
std::optional<qint64> closedMean(const std::vector<ClosedExam>& exams)
{
    // Pupils are pooled before the mean is taken, so a large class weighs more than a small one:
    // 10 pupils averaging 60 and 30 averaging 40 give 45.0, where the mean of the two class means
    // would be 50.
    std::vector<StudentRecord> pupils;
    for (const ClosedExam& exam : exams) {
        std::vector<StudentRecord> results = ExamStore::resultFigures(exam.id);
        pupils.insert(pupils.end(), results.begin(), results.end());
    }
    return ExamAnalysis::meanAverageTenths(pupils);
}

// The trend of the first `count` of these closed sittings (oldest first) ending in
// `last`, at most kTrendLength points.
std::vector<ExamAnalysis::TrendPoint> trendOf(const std::vector<std::vector<ClosedExam>>& groups, size_t count,
                                              std::optional<ExamAnalysis::TrendPoint> last)
{
    // One place is held back for `last` when there is one. The comparison on the next line comes
    // before the subtraction because size_t cannot go below zero: with 10 sittings and room for 5
    // the trend starts at index 5, with 3 sittings at index 0.
    const size_t room = ExamAnalysisReader::kTrendLength - (last ? 1 : 0);
    const size_t first = count > room ? count - room : 0;
    std::vector<ExamAnalysis::TrendPoint> trend;
    for (size_t i = first; i < count; ++i) {
        // A sitting without a mean is skipped and no older one takes its place, so the trend can
        // be shorter than its limit. The whole of `groups` goes to pointOf(), so labels also take
        // account of sittings after `count`.
        if (const std::optional<qint64> mean = closedMean(groups[i]))
            trend.push_back(pointOf(groups[i], groups, *mean));
    }
    if (last)
        trend.push_back(*last);
    return trend;
}

// The class's closed exam just before `beforeId` (any, without it), read for comparing
// and labelled as its class's lists label it, or, given the school's sittings, as the
// school's chooser labels its sitting.
void addPrevious(ExamAnalysis::Sitting& sitting, qint64 classId, std::optional<qint64> beforeId,
                 const std::vector<std::vector<ClosedExam>>* school = nullptr)
{
    // The loop stops at the first exam that passes the id test, whether or not it loads. If that
    // exam fails to load, the sitting is left without a previous exam and no older one is tried.
    for (const ClosedExam& exam : ExamStore::examsOfClass(classId)) {  // newest first
        if (beforeId && exam.id >= *beforeId)
            continue;
        ReportState previous;
        if (previous.loadExam(exam.id, false)) {
            sitting.previous = ExamAnalysisReader::classExamOf(previous);
            sitting.previousLabel = ExamTexts::label(exam);
            if (school) {
                // The exam is looked up in the school's sittings, because its sitting's label can
                // differ from its own: the classes may have sat different exams, or a second
                // sitting may share the name. If no sitting holds it, the class's label stays.
                for (const std::vector<ClosedExam>& other : *school) {
                    if (std::any_of(other.begin(), other.end(),
                                    [&exam](const ClosedExam& e) { return e.id == exam.id; }))
                        sitting.previousLabel = sittingLabel(other, *school);
                }
            }
        }
        return;
    }
}

// The class's current exam as ReportState::load reads it, but reading only the
// class's pupils, not the whole school's (most of a load's time in a large school).
ReportState classState(const SchoolClass& schoolClass)
{
    // The class must have an id, which is dereferenced below. Subjects and marks are found by that
    // id but pupils by the class name. readProgress() is called last, once the other fields are
    // filled.
    ReportState state;
    state.profile = ProfileStore::first();
    state.classes = {schoolClass};
    state.selectedClassId = schoolClass.id;
    state.subjects = StructureStore::subjects(*schoolClass.id);
    state.pupils = PupilStore::inClass(schoolClass.name);
    state.marks = MarksStore::classMarks(*schoolClass.id);
    state.readProgress();
    return state;
}

void setSchoolHeading(ExamAnalysis& analysis, const std::optional<SchoolProfile>& profile)
{
    // Without a profile the three fields keep what they held, and examHeading is left to the
    // caller in either case.
    if (!profile)
        return;
    analysis.schoolName = profile->school_name;
    analysis.schoolAddress = profile->address;
    analysis.schoolPhone = profile->phone;
}

void setClosedHeading(ExamAnalysis& analysis, const ClosedExam& exam)
{
    // The school's details come from the exam's own fields and not from the current profile, so a
    // later change to the profile does not alter the heading of a closed exam.
    analysis.schoolName = exam.school_name;
    analysis.schoolAddress = exam.school_address;
    analysis.schoolPhone = exam.school_phone;
    analysis.examHeading = ExamTexts::heading(exam);
}

}  // namespace

ExamAnalysis::ClassExam ExamAnalysisReader::classExamOf(const ReportState& state)
{
    // Used for the current and the earlier side of every comparison, so both hold the same set of
    // fields. It takes them from a loaded state and reads nothing itself.
    ExamAnalysis::ClassExam exam;
    exam.className = state.className();
    exam.subjects = state.subjects;
    exam.pupils = state.pupils;
    exam.marks = state.marks;
    exam.progress = state.progress;
    return exam;
}

std::vector<ExamAnalysisReader::SchoolExam> ExamAnalysisReader::schoolExams()
{
    const std::vector<std::vector<ClosedExam>> sittings = sittingsOf(ExamStore::all());
    std::vector<SchoolExam> exams;
    // Walks backwards to list the newest sitting first. A sitting is known by the id of its first
    // exam, which closedOfSchool() can turn back into the whole sitting; the last value is the
    // number of exams in it.
    for (auto it = sittings.rbegin(); it != sittings.rend(); ++it)
        exams.push_back({it->front().id, sittingLabel(*it, sittings), int(it->size())});
    return exams;
}

std::optional<ExamAnalysis> ExamAnalysisReader::currentOfClass(qint64 classId)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return std::nullopt;
    const ReportState state = classState(*schoolClass);
    ExamAnalysis::Sitting sitting;
    sitting.now = classExamOf(state);
    // With no id to stay below, the class's newest closed exam is the one compared with.
    addPrevious(sitting, classId, std::nullopt);
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::Class, state.className(), {sitting});
    setSchoolHeading(analysis, state.profile);
    analysis.examHeading = state.examHeader();

    std::vector<std::vector<ClosedExam>> closed;
    const std::vector<ClosedExam> ofClass = ExamStore::examsOfClass(classId);
    // Each exam becomes a group of its own, oldest first, so that trendOf() can treat a class's
    // exams as it treats the school's sittings.
    for (auto it = ofClass.rbegin(); it != ofClass.rend(); ++it)
        closed.push_back({*it});
    std::optional<ExamAnalysis::TrendPoint> now;
    // The current exam joins the trend only when it has a mean; until then the trend shows closed
    // exams alone.
    if (analysis.whole.overall.meanTenths) {
        now = ExamAnalysis::TrendPoint{
            ExamTexts::shortTitle(ExamTexts::effectiveTitle(*schoolClass, state.profile), schoolClass->exam_term),
            state.examHeader(), *analysis.whole.overall.meanTenths};
    }
    analysis.trend = trendOf(closed, closed.size(), now);
    return analysis;
}

std::optional<ExamAnalysis> ExamAnalysisReader::closedExam(qint64 examId)
{
    ReadTransaction read(RecordsFile::connection());
    ReportState state;
    if (!state.loadExam(examId))
        return std::nullopt;
    // This refers into `state`, which therefore has to live until the analysis is finished.
    const ClosedExam& exam = *state.closedExam;
    ExamAnalysis::Sitting sitting;
    sitting.now = classExamOf(state);
    addPrevious(sitting, exam.class_id, exam.id);
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::Class, exam.class_name, {sitting});
    setClosedHeading(analysis, exam);
    std::vector<std::vector<ClosedExam>> closed;
    const std::vector<ClosedExam> ofClass = ExamStore::examsOfClass(exam.class_id);
    for (auto it = ofClass.rbegin(); it != ofClass.rend(); ++it) {
        // Later exams are left out, and the chosen one is kept as the last point, so trendOf()
        // needs no extra point. With exams 3, 7 and 9, the analysis of 7 has the trend 3, 7 and is
        // compared with 3.
        if (it->id <= exam.id)
            closed.push_back({*it});
    }
    analysis.trend = trendOf(closed, closed.size(), std::nullopt);
    return analysis;
}

ExamAnalysis ExamAnalysisReader::currentOfSchool()
{
    ReadTransaction read(RecordsFile::connection());
    const std::vector<ReportState> states = SchoolExport::loadSchool();
    const std::vector<std::vector<ClosedExam>> closed = sittingsOf(ExamStore::all());
    std::vector<ExamAnalysis::Sitting> sittings;
    // The exams the classes with pupils are at: one heading names them all only when
    // they are one exam.
    std::optional<QString> heading;
    bool sameExam = true;
    std::vector<std::pair<QString, qint64>> titles;
    for (const ReportState& state : states) {
        ExamAnalysis::Sitting sitting;
        sitting.now = classExamOf(state);
        addPrevious(sitting, *state.selectedClassId, std::nullopt, &closed);
        sittings.push_back(std::move(sitting));
        const auto schoolClass = std::find_if(state.classes.begin(), state.classes.end(),
                                              [&state](const SchoolClass& c) { return c.id == state.selectedClassId; });
        // A class without pupils is still part of the analysis, as its sitting was added above,
        // but it has no say in which exam the heading names.
        if (state.pupils.empty() || schoolClass == state.classes.end())
            continue;
        const QString header = state.examHeader();
        // Once two headers differ this stays false for the rest of the loop. `heading` is
        // overwritten each time, which does no harm because its text is used only while all the
        // headers agree.
        sameExam = sameExam && (!heading || *heading == header);
        heading = header;
        titles.emplace_back(ExamTexts::effectiveTitle(*schoolClass, state.profile), schoolClass->exam_term);
    }
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::School, ExamAnalysis::kWholeSchool, sittings);
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    setSchoolHeading(analysis, profile);
    // sameExam is still true here, as no header was compared, so this text becomes the heading.
    if (!heading)  // no class has pupils: the school's own exam
        heading = ExamTexts::heading(nullptr, profile);
    analysis.examHeading = sameExam ? *heading : kDifferentExams;
    std::optional<ExamAnalysis::TrendPoint> now;
    // `titles` is tested as well because sameExam is also true when no class took part in the
    // comparison.
    if (analysis.whole.overall.meanTenths) {
        now = ExamAnalysis::TrendPoint{sameExam && !titles.empty() ? sharedShortTitle(titles) : kMixedShortTitle,
                                       sameExam ? *heading : kDifferentExams, *analysis.whole.overall.meanTenths};
    }
    analysis.trend = trendOf(closed, closed.size(), now);
    return analysis;
}

std::optional<ExamAnalysis> ExamAnalysisReader::closedOfSchool(qint64 examId)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<ClosedExam> chosen = ExamStore::exam(examId);
    if (!chosen)
        return std::nullopt;
    const std::vector<std::vector<ClosedExam>> all = sittingsOf(ExamStore::all());
    // The key is chosen by the same rule as in sittingsOf(), and the two must stay in step or the
    // sitting would not be found. All exams of a group share one key, so testing the first is
    // enough, and examId may be any exam of the sitting.
    const qint64 sittingId = chosen->sitting > 0 ? chosen->sitting : chosen->id;
    const auto sitting = std::find_if(all.begin(), all.end(), [sittingId](const std::vector<ClosedExam>& exams) {
        return (exams.front().sitting > 0 ? exams.front().sitting : exams.front().id) == sittingId;
    });
    if (sitting == all.end())
        return std::nullopt;
    std::vector<ExamAnalysis::Sitting> sittings;
    for (const ClosedExam& exam : *sitting) {
        ReportState state;
        // An exam that cannot be loaded is left out and the other classes are still analysed.
        if (!state.loadExam(exam.id))
            continue;
        ExamAnalysis::Sitting classSitting;
        classSitting.now = classExamOf(state);
        addPrevious(classSitting, exam.class_id, exam.id, &all);
        sittings.push_back(std::move(classSitting));
    }
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::School, ExamAnalysis::kWholeSchool, sittings);
    // This also sets examHeading from the first exam alone, so the sitting's own heading has to be
    // set after it.
    setClosedHeading(analysis, sitting->front());
    analysis.examHeading = sittingHeading(*sitting, all);
    // The index plus one makes the chosen sitting the last of the trend: the third of five has
    // index 2, so the first 3 are taken.
    analysis.trend = trendOf(all, size_t(sitting - all.begin()) + 1, std::nullopt);
    return analysis;
}

namespace {

// The states of the term's (no term: the year's) results of these classes that have
// one, in the order given.
std::vector<ReportState> resultsOf(const std::vector<qint64>& classIds, const QString& year, std::optional<qint64> term)
{
    std::vector<ReportState> states;
    for (const qint64 classId : classIds) {
        std::optional<ReportState> state =
            term ? TermReport::ofTerm(classId, year, *term) : TermReport::ofYear(classId, year);
        // Classes without a result drop out, so the answer can be shorter than classIds and a
        // position in it does not tell which class it is.
        if (state && state->hasReportedPupils())
            states.push_back(std::move(*state));
    }
    return states;
}

// The pupils of these states together, for a mean over all of them.
std::vector<StudentRecord> pupilsOf(const std::vector<ReportState>& states)
{
    std::vector<StudentRecord> pupils;
    for (const ReportState& state : states)
        pupils.insert(pupils.end(), state.pupils.begin(), state.pupils.end());
    return pupils;
}

// The analysis of these classes' results: each class compared with its result of the
// term before (when there is one), the trend the mean of each term of the year up to
// this one, then the year's when it is the year's result.
std::optional<ExamAnalysis> resultAnalysis(ExamAnalysis::Scope scope, const QString& title,
                                           const std::vector<qint64>& classIds, const QString& year,
                                           std::optional<qint64> term)
{
    const std::vector<ReportState> states = resultsOf(classIds, year, term);
    if (states.empty())
        return std::nullopt;
    std::vector<ReportState> before;
    // A first term and a year's result have nothing to compare with, so `before` stays empty and
    // no sitting gets a previous exam.
    if (term && *term > 1)
        before = resultsOf(classIds, year, *term - 1);
    std::vector<ExamAnalysis::Sitting> sittings;
    for (const ReportState& state : states) {
        ExamAnalysis::Sitting sitting;
        sitting.now = ExamAnalysisReader::classExamOf(state);
        for (const ReportState& previous : before) {
            // Classes are matched by id, since either list may lack a class that the other has. A
            // class without a result in the term before is analysed with no comparison.
            if (previous.selectedClassId == state.selectedClassId) {
                sitting.previous = ExamAnalysisReader::classExamOf(previous);
                sitting.previousLabel = previous.examHeader();
            }
        }
        sittings.push_back(std::move(sitting));
    }
    ExamAnalysis analysis = ExamAnalysis::of(scope, title, sittings);
    setSchoolHeading(analysis, states.front().profile);
    // The states are all of one term, or all of one year, so the first one's header serves for the
    // whole analysis.
    analysis.examHeading = states.front().examHeader();

    // The set merges the terms of the classes without repeats and in rising order: classes with
    // terms 1, 3 and 1, 2 give 1, 2, 3. The break in the loop below relies on that order.
    std::set<qint64> terms;
    for (const qint64 classId : classIds) {
        for (const qint64 each : TermExamsReader::terms(classId, year))
            terms.insert(each);
    }
    for (const qint64 each : terms) {
        if (term && each > *term)
            break;
        // The requested term's states are already loaded and are used again. For a year's result
        // `term` is empty and equals no number, so each term is read afresh.
        const std::vector<ReportState> ofTerm = each == term ? states : resultsOf(classIds, year, each);
        if (const std::optional<qint64> mean = ExamAnalysis::meanAverageTenths(pupilsOf(ofTerm)))
            analysis.trend.push_back({ExamTexts::termText(each), TermReport::termHeading(each, year), *mean});
    }
    // The year's point comes after its terms and takes the mean already worked out for the whole
    // analysis.
    if (!term && analysis.whole.overall.meanTenths)
        analysis.trend.push_back(
            {QStringLiteral("Year"), TermReport::yearHeading(year), *analysis.whole.overall.meanTenths});
    return analysis;
}

}  // namespace

std::optional<ExamAnalysis> ExamAnalysisReader::resultOfClass(qint64 classId, const QString& year,
                                                              std::optional<qint64> term)
{
    ReadTransaction read(RecordsFile::connection());
    // Both a class that does not exist and one without a result for the period end in nullopt, so
    // callers cannot tell them apart.
    const std::optional<QString> name = StructureStore::className(classId);
    if (!name)
        return std::nullopt;
    return resultAnalysis(ExamAnalysis::Scope::Class, *name, {classId}, year, term);
}

std::optional<ExamAnalysis> ExamAnalysisReader::resultOfSchool(const QString& year, std::optional<qint64> term)
{
    ReadTransaction read(RecordsFile::connection());
    std::vector<qint64> classIds;
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        // Results are looked up by class id, so a class without one is passed over.
        if (schoolClass.id)
            classIds.push_back(*schoolClass.id);
    }
    return resultAnalysis(ExamAnalysis::Scope::School, ExamAnalysis::kWholeSchool, classIds, year, term);
}
