/*
 * Builds a ReportState holding a class's combined result for a term or a year. ofTerm and ofYear
 * read the exams, take the pupils of one deciding exam, have TermResults work out the result for
 * their ids, and describe what counted as columns. fillColumns then makes each pupil's entry in
 * the CombinedResult from those columns, fillTrend adds averages to entries already there, and
 * stateOf turns the result into plain subjects, marks and totals. Those steps must keep that
 * order. ofSchool repeats the work class by class.
 */
#include "reports/term_report.h"

#include "calendar/exam_texts.h"
#include "pupils/school_names.h"
#include "store/profile_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "terms/result_weights.h"
#include "terms/term_results.h"

#include <QStringList>
#include <algorithm>
#include <set>

namespace {

// Stands in a column where the pupil or the subject has no figure of its own.
const QString kNone = QStringLiteral("-");

using LastExam = TermExamsReader::ExamPupils;

// A pupil without an id is left out here, so no result is worked out for them; stateOf still lists
// them, with zero totals and no marks.
std::vector<qint64> idsOf(const std::vector<StudentRecord>& pupils)
{
    std::vector<qint64> ids;
    ids.reserve(pupils.size());
    for (const StudentRecord& pupil : pupils) {
        if (pupil.id)
            ids.push_back(*pupil.id);
    }
    return ids;
}

// The exams of `exams` that count (a weight above 0), in order, as the result's sittings are.
std::vector<const CountedExam*> countingExams(const std::vector<CountedExam>& exams)
{
    // Weights and titles are filled side by side so that units[i] belongs to exams[i].
    std::vector<std::optional<double>> weights;
    std::vector<QString> titles;
    for (const CountedExam& exam : exams) {
        weights.push_back(exam.weight);
        titles.push_back(exam.title);
    }
    const std::vector<qint64> units = ResultWeights::units(weights, titles);
    // Pointers into the caller's vector, which must outlive them and stay unchanged. With weights
    // 40, 0 and 60 the answer is the first and third exams, so position 1 here is the third exam,
    // as it is in the result's sittings.
    std::vector<const CountedExam*> counting;
    for (size_t i = 0; i < exams.size(); ++i) {
        if (units[i] > 0)
            counting.push_back(&exams[i]);
    }
    return counting;
}

// For each subject of the result, the index of the subject of the same name in `part`
// (none where the part has no such subject); two subjects never share one.
std::vector<std::optional<size_t>> subjectsIn(const WeightedResult& result, const WeightedResult& part)
{
    std::vector<std::optional<size_t>> found(result.subjects.size());
    std::set<size_t> taken;
    for (size_t j = 0; j < result.subjects.size(); ++j) {
        for (size_t k = 0; k < part.subjects.size(); ++k) {
            // The first free subject of the same name wins. If the result has two subjects of one
            // name and the part has only one, the first takes it and the second stays without a
            // match.
            if (!taken.count(k) && SchoolNames::same(result.subjects[j].name, part.subjects[k].name)) {
                found[j] = k;
                taken.insert(k);
                break;
            }
        }
    }
    return found;
}

// A list as a sentence says it: "Opener", "Opener and End", "Opener, Mid-term and End".
QString spoken(const QStringList& items)
{
    // A single item is returned as it is, and an empty list gives an empty string.
    return items.size() > 1
               ? items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.back()
               : items.value(0);
}

// "Science in Mid-term; Mathematics and English in Opener and End": the papers a pupil
// missed, by the columns' short titles, subjects missed in the same exams together.
QString missedText(const WeightedResult& result, const WeightedResult::Pupil& pupil,
                   const std::vector<CombinedResult::Column>& columns)
{
    // A vector rather than a map, so groups stay in the order their first subject appears. If
    // Mathematics and English both missed columns 0 and 2 and Science, listed between them, missed
    // column 1, Mathematics opens the first group, Science the second, and English joins the
    // first.
    std::vector<std::pair<QString, QStringList>> groups;  // the exams missed, the subjects missed in them
    for (size_t j = 0; j < result.subjects.size(); ++j) {
        const std::vector<size_t>& in = pupil.subjects[j].missed;
        if (in.empty())
            continue;
        // The missed numbers index the columns, so the columns must hold just the exams or terms
        // that count, in the result's order. A number beyond them gives an empty title.
        QStringList titles;
        for (const size_t k : in)
            titles << (k < columns.size() ? columns[k].shortTitle : QString());
        // The joined titles serve as the group's key: subjects fall together when their missed
        // exams read the same.
        const QString exams = spoken(titles);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == exams; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {exams, {}});
        group->second << result.subjects[j].name;
    }
    QStringList missed;
    for (const auto& [exams, subjects] : groups)
        missed << spoken(subjects) + QStringLiteral(" in ") + exams;
    return missed.join(QStringLiteral("; "));
}

// Each pupil's figures in each column: `parts` are the columns' own results, in order.
void fillColumns(CombinedResult& combined, const WeightedResult& result, const std::vector<WeightedResult>& parts)
{
    // Matching subjects by name depends on the part and not on the pupil, so it is done once per
    // part, before the pupils are gone through.
    std::vector<std::vector<std::optional<size_t>>> subjectOf;
    for (const WeightedResult& part : parts)
        subjectOf.push_back(subjectsIn(result, part));
    for (const WeightedResult::Pupil& pupil : result.pupils) {
        // Indexing creates the pupil's entry, and fillTrend later relies on it being there.
        CombinedResult::PupilColumns& columns = combined.pupils[pupil.id];
        // Marks are held by subject, then by column, and start as dashes. Only a subject that the
        // part also has, for a pupil with a result there, is overwritten below.
        columns.marks.assign(result.subjects.size(), std::vector<QString>(parts.size(), kNone));
        for (size_t k = 0; k < parts.size(); ++k) {
            const WeightedResult::Pupil* own = parts[k].find(pupil.id);
            // A dash is added even when the pupil has no result in this part. Skipping it would
            // shift later totals and averages under the wrong column.
            columns.totals.push_back(own ? QString::number(own->summary.total, 'f', 1) : kNone);
            columns.averages.push_back(own ? QString::number(own->summary.average, 'f', 1) : kNone);
            if (!own)
                continue;
            for (size_t j = 0; j < result.subjects.size(); ++j) {
                if (subjectOf[k][j])
                    columns.marks[j][k] = own->subjects[*subjectOf[k][j]].markText();
            }
        }
        columns.missed = missedText(result, pupil, combined.columns);
    }
}

// Each pupil's average in each exam of the year sat up to this result, as the trend.
void fillTrend(CombinedResult& combined, qint64 classId, qint64 lastTerm, const std::vector<qint64>& ids)
{
    for (const TermExamsReader::SatAverages& exam : TermExamsReader::averages(classId, combined.year, lastTerm, ids)) {
        const QString shortTitle = ExamTexts::shortTitle(exam.title, exam.term);
        const QString full =
            exam.title + QStringLiteral(" - ") + ExamTexts::termText(exam.term) + QStringLiteral(" - ") + combined.year;
        for (const auto& [pupil, average] : exam.averages) {
            // Looks up without inserting: an average for a pupil outside the result is dropped
            // instead of creating an entry that has no columns.
            const auto found = combined.pupils.find(pupil);
            if (found != combined.pupils.end())
                found->second.trend.push_back({shortTitle, full, average});
        }
    }
}

// The exam's pupils are taken by value because their stored totals, grades and positions are
// overwritten with the combined ones before they move into the state.
ReportState stateOf(const SchoolClass& schoolClass, LastExam last, const WeightedResult& result,
                    CombinedResult combined)
{
    ReportState state;
    state.profile = ProfileStore::first();
    state.classes = {schoolClass};
    state.selectedClassId = schoolClass.id;
    for (size_t j = 0; j < result.subjects.size(); ++j) {
        SchoolSubject subject;
        // Subject ids are numbered from 1 in the result's order and hold only within this state.
        // The marks below use the same j + 1, so both loops must run over the subjects in the same
        // order.
        subject.id = qint64(j + 1);
        subject.class_id = *schoolClass.id;
        subject.name = result.subjects[j].name;
        // Marks are kept as whole tenths in the result: 1000 becomes 100.0, and a mark of 765
        // becomes 76.5.
        subject.max_marks = double(result.subjects[j].maxTenths) / 10.0;
        subject.order_index = qint64(j + 1);
        state.subjects.push_back(subject);
    }
    for (StudentRecord& pupil : last.pupils) {
        // A pupil with no id or no result has the exam's own figures cleared to zero, so they
        // cannot pass for the combined ones, and gets no mark rows.
        const WeightedResult::Pupil* figures = pupil.id ? result.find(*pupil.id) : nullptr;
        pupil.total = figures ? figures->summary.total : 0;
        pupil.average = figures ? figures->summary.average : 0;
        pupil.overall_grade = figures ? figures->summary.grade : QString();
        pupil.overall_position = figures ? figures->position : 0;
        if (!figures)
            continue;
        for (size_t j = 0; j < result.subjects.size(); ++j) {
            const WeightedResult::SubjectResult& subject = figures->subjects[j];
            StudentMark mark;
            mark.student_id = figures->id;
            mark.subject_id = qint64(j + 1);
            // A subject without a mark still gets a row, with 0 marks; its grade and position are
            // copied from the result as they stand.
            mark.marks = subject.tenths ? double(*subject.tenths) / 10.0 : 0;
            mark.grade = subject.grade;
            mark.position = subject.position;
            state.marks.push_back(mark);
        }
    }
    state.pupils = std::move(last.pupils);
    // Counted from the state, since the source vector was moved from on the line before.
    state.schoolPupilCount = int(state.pupils.size());
    state.remarks = std::move(last.remarks);
    state.closingDate = last.closingDate;
    state.openingDate = last.openingDate;
    state.combined = std::move(combined);
    return state;
}

// Every exam of the class's year, with its term, in the order sat.
std::vector<std::pair<qint64, CountedExam>> yearExams(qint64 classId, const QString& year)
{
    // Exams of one term stand next to each other, which ofYear needs when it cuts the list back
    // into terms.
    std::vector<std::pair<qint64, CountedExam>> exams;
    for (const qint64 term : TermExamsReader::terms(classId, year)) {
        for (CountedExam& exam : TermExamsReader::exams(classId, year, term))
            exams.emplace_back(term, std::move(exam));
    }
    return exams;
}

// "Term 1 40%, Term 2 60%": the columns with their shares.
QString sharesText(const CombinedResult& combined)
{
    QStringList shares;
    for (size_t k = 0; k < combined.columns.size(); ++k)
        shares << combined.columns[k].shortTitle + QLatin1Char(' ') + combined.shareText(k);
    return shares.join(QStringLiteral(", "));
}

}  // namespace

QString TermReport::termHeading(qint64 term, const QString& year)
{
    return QStringLiteral("TERM ") + QString::number(term) + QStringLiteral(" RESULT - ") + year;
}

QString TermReport::yearHeading(const QString& year) { return QStringLiteral("YEAR RESULT - ") + year; }

std::optional<ReportState> TermReport::ofTerm(qint64 classId, const QString& year, qint64 term)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return std::nullopt;
    const std::vector<CountedExam> exams = TermExamsReader::exams(classId, year, term);
    if (exams.empty())
        return std::nullopt;
    // The last exam decides who is in the result. The same ids then go to the result, to each
    // column and to the trend, so a pupil found only in an earlier exam appears in none of them.
    LastExam last = TermExamsReader::pupilsOf(classId, exams.back());
    const std::vector<qint64> ids = idsOf(last.pupils);
    const WeightedResult result = TermResults::ofTerm(exams, ids);

    CombinedResult combined;
    combined.kind = CombinedResult::Kind::Term;
    combined.term = term;
    combined.year = year;
    combined.heading = termHeading(term, year);
    std::vector<WeightedResult> parts;
    const std::vector<const CountedExam*> counting = countingExams(exams);
    // Columns and sittings both leave out exams of no weight, so the same k fits both. The share
    // falls back to 1.0 if there is no sitting at k.
    for (size_t k = 0; k < counting.size(); ++k) {
        combined.columns.push_back({counting[k]->title, counting[k]->shortTitle,
                                    k < result.sittings.size() ? result.sittings[k].weight : 1.0});
        parts.push_back(TermResults::ofExam(*counting[k], ids));
    }
    fillColumns(combined, result, parts);
    fillTrend(combined, classId, term, ids);
    return stateOf(*schoolClass, std::move(last), result, std::move(combined));
}

std::optional<ReportState> TermReport::ofYear(qint64 classId, const QString& year)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return std::nullopt;
    const TermExamsReader::YearRule rule = TermExamsReader::yearRule();
    const std::vector<std::pair<qint64, CountedExam>> exams = yearExams(classId, year);
    if (exams.empty())
        return std::nullopt;

    CombinedResult combined;
    combined.kind = CombinedResult::Kind::Year;
    combined.year = year;
    combined.heading = yearHeading(year);

    // Once an exam is named, this branch returns whatever it finds. A class that has not sat it
    // gets no result, even with other exams that year; the term weights are not used instead.
    if (rule.examTitle) {
        // The one exam the calendar names: the class's last sitting of it that year.
        const auto named =
            std::find_if(exams.rbegin(), exams.rend(), [](const auto& e) { return e.second.yearResult; });
        if (named == exams.rend())
            return std::nullopt;
        const CountedExam& exam = named->second;
        // The pupils come from the named exam, even if the class sat others after it.
        LastExam last = TermExamsReader::pupilsOf(classId, exam);
        const std::vector<qint64> ids = idsOf(last.pupils);
        const WeightedResult result = TermResults::ofExam(exam, ids);
        combined.columns.push_back({exam.title, exam.shortTitle, 1.0});
        combined.basis = QStringLiteral("The year's result is the ") + exam.title + QStringLiteral("'s (") +
                         ExamTexts::termText(named->first) + QStringLiteral(").");
        // The result is its own single part, so the column repeats the result's figures.
        fillColumns(combined, result, {result});
        // One exam weighs nothing over others: a paper missed is its ABS, as on its own card.
        for (auto& pupil : combined.pupils)
            pupil.second.missed.clear();
        // The last term passed is 3 and not the named exam's term, so the trend is not cut off at
        // that exam.
        fillTrend(combined, classId, 3, ids);
        return stateOf(*schoolClass, std::move(last), result, std::move(combined));
    }

    LastExam last = TermExamsReader::pupilsOf(classId, exams.back().second);
    const std::vector<qint64> ids = idsOf(last.pupils);
    std::vector<CountedTerm> terms;
    // The inner loop does the advancing, and takes at least one exam each time because the term
    // was read from exams[i]. Exams of terms 1, 1, 2 give one pass over the first two and another
    // over the third.
    for (size_t i = 0; i < exams.size();) {
        const qint64 term = exams[i].first;
        std::vector<CountedExam> ofTerm;
        for (; i < exams.size() && exams[i].first == term; ++i)
            ofTerm.push_back(exams[i].second);
        terms.push_back({ExamTexts::termText(term), rule.weightOf(term), TermResults::ofTerm(ofTerm, ids)});
    }
    const WeightedResult result = TermResults::ofYear(terms, ids);

    std::vector<WeightedResult> parts;
    std::vector<std::optional<double>> weights;
    std::vector<QString> titles;
    for (const CountedTerm& term : terms) {
        weights.push_back(term.weight);
        titles.push_back(term.title);
    }
    const std::vector<qint64> units = ResultWeights::units(weights, titles);
    for (size_t k = 0; k < terms.size(); ++k) {
        if (units[k] <= 0)
            continue;
        // Read before the push, this is the new column's position among the terms that count,
        // which is how the sittings are indexed. With term weights 0, 40 and 60 the second term
        // has k = 1 but takes sittings[0].
        const size_t at = combined.columns.size();
        combined.columns.push_back(
            {terms[k].title, terms[k].title, at < result.sittings.size() ? result.sittings[at].weight : 1.0});
        parts.push_back(terms[k].result);
    }
    // Reads the shares from the columns, so it has to follow the loop that fills them.
    combined.basis = QStringLiteral("The year's result weighs its terms: ") + sharesText(combined) + QLatin1Char('.');
    fillColumns(combined, result, parts);
    fillTrend(combined, classId, 3, ids);
    return stateOf(*schoolClass, std::move(last), result, std::move(combined));
}

std::vector<ReportState> TermReport::ofSchool(const QString& year, std::optional<qint64> term,
                                              const std::optional<QString>& onlyClass)
{
    // Held across all classes. ofTerm and ofYear open their own inside it, so this relies on read
    // transactions nesting.
    ReadTransaction read(RecordsFile::connection());
    std::vector<ReportState> states;
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        // The loop goes on after a match, so each class bearing the chosen name is included.
        if (!schoolClass.id || (onlyClass && schoolClass.name != *onlyClass))
            continue;
        std::optional<ReportState> state = term ? ofTerm(*schoolClass.id, year, *term) : ofYear(*schoolClass.id, year);
        // Covers every reason for having no result, including a named year exam not yet sat. The
        // bare state keeps the class and its selection, so the class still has its place in the
        // list.
        if (!state) {
            state.emplace();
            state->classes = {schoolClass};
            state->selectedClassId = schoolClass.id;
        }
        states.push_back(std::move(*state));
    }
    return states;
}
