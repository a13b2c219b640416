#include "reports/exam_analysis_reader.h"

#include "reports/school_export.h"
#include "results/exam_texts.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Closed exams are one exam of the school when their title, year and term agree.
using ExamKey = std::tuple<QString, QString, qint64>;
ExamKey keyOf(const ClosedExam& exam) { return {exam.title, exam.year, exam.term}; }

// The school's closed exams grouped, oldest group first (by its newest exam's id);
// of each class (class id) the newest exam of the group.
std::vector<std::vector<ClosedExam>> schoolGroups(const std::vector<ClosedExam>& all)
{
    std::map<ExamKey, std::map<qint64, ClosedExam>> groups;  // by class id
    for (const ClosedExam& exam : all)
        groups[keyOf(exam)][exam.class_id] = exam;  // oldest first: the newest stays
    std::vector<std::vector<ClosedExam>> ordered;
    for (const auto& group : groups) {
        std::vector<ClosedExam> exams;
        for (const auto& entry : group.second)
            exams.push_back(entry.second);
        std::sort(exams.begin(), exams.end(), [](const ClosedExam& a, const ClosedExam& b) { return a.id < b.id; });
        ordered.push_back(std::move(exams));
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.back().id < b.back().id; });
    return ordered;
}

ExamAnalysis::TrendPoint pointOf(const ClosedExam& exam, qint64 meanTenths)
{
    return {ExamTexts::shortTitle(exam.title, exam.term), ExamTexts::label(exam), meanTenths};
}

// The mean average of closed exams taken together.
std::optional<qint64> closedMean(const std::vector<ClosedExam>& exams)
{
    std::vector<StudentRecord> pupils;
    for (const ClosedExam& exam : exams) {
        std::vector<StudentRecord> results = ExamStore::results(exam.id);
        pupils.insert(pupils.end(), results.begin(), results.end());
    }
    return ExamAnalysis::meanAverageTenths(pupils);
}

// The trend of closed groups (oldest first) ending in `last`, at most kTrendLength.
std::vector<ExamAnalysis::TrendPoint> trendOf(const std::vector<std::vector<ClosedExam>>& groups,
                                              std::optional<ExamAnalysis::TrendPoint> last)
{
    const size_t room = ExamAnalysisReader::kTrendLength - (last ? 1 : 0);
    const size_t first = groups.size() > room ? groups.size() - room : 0;
    std::vector<ExamAnalysis::TrendPoint> trend;
    for (size_t i = first; i < groups.size(); ++i) {
        if (const std::optional<qint64> mean = closedMean(groups[i]))
            trend.push_back(pointOf(groups[i].front(), *mean));
    }
    if (last)
        trend.push_back(*last);
    return trend;
}

// The class's closed exam just before `beforeId` (any, without it), read for comparing.
void addPrevious(ExamAnalysis::Sitting& sitting, qint64 classId, std::optional<qint64> beforeId)
{
    for (const ClosedExam& exam : ExamStore::examsOfClass(classId)) {  // newest first
        if (beforeId && exam.id >= *beforeId)
            continue;
        ReportState previous;
        if (previous.loadExam(exam.id, false)) {
            sitting.previous = ExamAnalysisReader::classExamOf(previous);
            sitting.previousLabel = ExamTexts::label(exam);
        }
        return;
    }
}

// The class's current exam as ReportState::load reads it, but reading only the
// class's pupils, not the whole school's (most of a load's time in a large school).
ReportState classState(const SchoolClass& schoolClass)
{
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
    if (!profile)
        return;
    analysis.schoolName = profile->school_name;
    analysis.schoolAddress = profile->address;
    analysis.schoolPhone = profile->phone;
}

void setClosedHeading(ExamAnalysis& analysis, const ClosedExam& exam)
{
    analysis.schoolName = exam.school_name;
    analysis.schoolAddress = exam.school_address;
    analysis.schoolPhone = exam.school_phone;
    analysis.examHeading = ExamTexts::heading(exam);
}

}  // namespace

ExamAnalysis::ClassExam ExamAnalysisReader::classExamOf(const ReportState& state)
{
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
    const std::vector<std::vector<ClosedExam>> groups = schoolGroups(ExamStore::all());
    std::vector<SchoolExam> exams;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        exams.push_back({it->back().id, ExamTexts::label(it->back()), int(it->size())});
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
    addPrevious(sitting, classId, std::nullopt);
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::Class, state.className(), {sitting});
    setSchoolHeading(analysis, state.profile);
    analysis.examHeading = state.examHeader();

    std::vector<std::vector<ClosedExam>> closed;
    const std::vector<ClosedExam> ofClass = ExamStore::examsOfClass(classId);
    for (auto it = ofClass.rbegin(); it != ofClass.rend(); ++it)
        closed.push_back({*it});
    std::optional<ExamAnalysis::TrendPoint> now;
    if (analysis.whole.overall.meanTenths) {
        now = ExamAnalysis::TrendPoint{
            ExamTexts::shortTitle(ExamTexts::effectiveTitle(*schoolClass, state.profile), schoolClass->exam_term),
            state.examHeader(), *analysis.whole.overall.meanTenths};
    }
    analysis.trend = trendOf(closed, now);
    return analysis;
}

std::optional<ExamAnalysis> ExamAnalysisReader::closedExam(qint64 examId)
{
    ReadTransaction read(RecordsFile::connection());
    ReportState state;
    if (!state.loadExam(examId))
        return std::nullopt;
    const ClosedExam& exam = *state.closedExam;
    ExamAnalysis::Sitting sitting;
    sitting.now = classExamOf(state);
    addPrevious(sitting, exam.class_id, exam.id);
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::Class, exam.class_name, {sitting});
    setClosedHeading(analysis, exam);
    std::vector<std::vector<ClosedExam>> closed;
    const std::vector<ClosedExam> ofClass = ExamStore::examsOfClass(exam.class_id);
    for (auto it = ofClass.rbegin(); it != ofClass.rend(); ++it) {
        if (it->id <= exam.id)
            closed.push_back({*it});
    }
    analysis.trend = trendOf(closed, std::nullopt);
    return analysis;
}

ExamAnalysis ExamAnalysisReader::currentOfSchool()
{
    ReadTransaction read(RecordsFile::connection());
    const std::vector<ReportState> states = SchoolExport::loadSchool();
    std::vector<ExamAnalysis::Sitting> sittings;
    for (const ReportState& state : states) {
        ExamAnalysis::Sitting sitting;
        sitting.now = classExamOf(state);
        addPrevious(sitting, *state.selectedClassId, std::nullopt);
        sittings.push_back(std::move(sitting));
    }
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::School, ExamAnalysis::kWholeSchool, sittings);
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    setSchoolHeading(analysis, profile);
    analysis.examHeading = ExamTexts::heading(nullptr, profile);
    std::optional<ExamAnalysis::TrendPoint> now;
    if (analysis.whole.overall.meanTenths)
        now = ExamAnalysis::TrendPoint{QStringLiteral("Current"), QStringLiteral("Current exams"),
                                       *analysis.whole.overall.meanTenths};
    analysis.trend = trendOf(schoolGroups(ExamStore::all()), now);
    return analysis;
}

std::optional<ExamAnalysis> ExamAnalysisReader::closedOfSchool(qint64 examId)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<ClosedExam> chosen = ExamStore::exam(examId);
    if (!chosen)
        return std::nullopt;
    const std::vector<std::vector<ClosedExam>> groups = schoolGroups(ExamStore::all());
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&chosen](const std::vector<ClosedExam>& exams) { return keyOf(exams.front()) == keyOf(*chosen); });
    std::vector<ExamAnalysis::Sitting> sittings;
    for (const ClosedExam& exam : *group) {
        ReportState state;
        if (!state.loadExam(exam.id))
            continue;
        ExamAnalysis::Sitting sitting;
        sitting.now = classExamOf(state);
        addPrevious(sitting, exam.class_id, exam.id);
        sittings.push_back(std::move(sitting));
    }
    ExamAnalysis analysis = ExamAnalysis::of(ExamAnalysis::Scope::School, ExamAnalysis::kWholeSchool, sittings);
    setClosedHeading(analysis, group->back());
    analysis.trend = trendOf(std::vector<std::vector<ClosedExam>>(groups.begin(), group + 1), std::nullopt);
    return analysis;
}
