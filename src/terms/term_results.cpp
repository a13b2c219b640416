/*
 * Combines a term's exams, or a year's terms, into one weighted result with marks, grades, totals
 * and positions. The two sourceOf overloads reduce exams and terms to the same Source, so combine
 * serves ofTerm, ofYear and ofExam alike. combine turns the weights into units, drops the sources
 * that weigh 0, matches subjects by name, averages each pupil's papers and ranks last. Marks are
 * carried as whole tenths between these steps.
 */
#include "terms/term_results.h"

#include "marks/grade_key.h"
#include "marks/grading.h"
#include "pupils/school_names.h"
#include "terms/competition_ranking.h"
#include "terms/result_weights.h"
#include "terms/weighted_mean.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// One exam, or one term, reduced to what a weighted result reads from it.
struct Source {
    struct Subject {
        QString name;
        qint64 maxTenths = 0;
    };
    QString title;
    std::optional<double> weight;
    // Runs parallel to every row in sat: entry s of a row is the mark in subjects[s].
    std::vector<Subject> subjects;
    // The pupils who sat it: for each subject, the mark in tenths, or none when the
    // paper was missed (ABS, or no mark row).
    std::map<qint64, std::vector<std::optional<qint64>>> sat;
};

// A stored mark in tenths; a value that no paper can be given (below 0, not a number,
// beyond any maximum) is clamped so that it can neither wrap nor count below 0.
qint64 markTenthsOf(double marks)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(marks > 0))
        return 0;
    return Grading::tenths(std::min(marks, double(WeightedMean::kMostTenths) / 10.0));
}

Source sourceOf(const CountedExam& exam)
{
    Source source;
    source.title = exam.title;
    source.weight = exam.weight;
    std::map<qint64, size_t> subjectAt;
    for (size_t i = 0; i < exam.subjects.size(); ++i) {
        const SchoolSubject& subject = exam.subjects[i];
        source.subjects.push_back({subject.name, GradeKey::maxTenthsOf(subject.max_marks)});
        // A subject without an id keeps its column, but no mark row can reach it, so it reads as
        // missed. If an id repeats, the first subject keeps it.
        if (subject.id)
            subjectAt.emplace(*subject.id, i);
    }
    // The later row of a pupil and subject wins; the marks then tell who sat.
    std::map<qint64, std::vector<std::optional<qint64>>> papers;
    for (const StudentMark& mark : exam.marks) {
        const auto subject = subjectAt.find(mark.subject_id);
        if (subject == subjectAt.end())
            continue;
        auto& row = papers[mark.student_id];
        // New cells start with no mark, so a subject without a mark row reads as missed; cells
        // already filled are kept. A later ABS row clears an earlier mark.
        row.resize(exam.subjects.size());
        row[subject->second] = Grading::isAbsent(mark) ? std::nullopt : std::optional(markTenthsOf(mark.marks));
    }
    for (auto& [pupil, row] : papers) {
        qint64 sum = 0;
        for (const std::optional<qint64>& paper : row)
            sum += paper.value_or(0);
        // Papers of 0, ABS and 0 add up to 0, so that pupil did not sit the exam. With 0 and 45
        // the pupil did, and the 0 counts as a mark.
        if (sum > 0)
            source.sat.emplace(pupil, std::move(row));
    }
    return source;
}

Source sourceOf(const CountedTerm& term)
{
    Source source;
    source.title = term.title;
    source.weight = term.weight;
    for (const WeightedResult::Subject& subject : term.result.subjects)
        source.subjects.push_back({subject.name, subject.maxTenths});
    // No sum is tested here: combine gives a result only to pupils who sat something that counts.
    for (const WeightedResult::Pupil& pupil : term.result.pupils) {
        std::vector<std::optional<qint64>> row;
        for (const WeightedResult::SubjectResult& subject : pupil.subjects)
            row.push_back(subject.tenths);
        // Keeps the row as long as the subjects, because combine indexes it by subject without a
        // check.
        row.resize(source.subjects.size());
        source.sat.emplace(pupil.id, std::move(row));
    }
    return source;
}

// The counting sources' subjects matched by name, newest sitting first. Returns, for
// each counting source, the result's subject of each of its subjects.
std::vector<std::vector<size_t>> matchSubjects(const std::vector<const Source*>& counting, WeightedResult& result)
{
    std::vector<std::vector<size_t>> subjectOf(counting.size());
    // Going from the last sitting back lets the newest one set the names, maxima and order, with
    // subjects found only in older sittings added after. Maths and Science followed by Science and
    // Art give Science, Art, Maths; subjectOf is then {2, 0} for the older sitting and {0, 1} for
    // the newer.
    for (size_t k = counting.size(); k-- > 0;) {
        const Source& source = *counting[k];
        std::set<size_t> taken;  // two subjects of one sitting never share a result's subject
        for (const Source::Subject& subject : source.subjects) {
            size_t found = result.subjects.size();
            for (size_t j = 0; j < result.subjects.size(); ++j) {
                if (!taken.count(j) && SchoolNames::same(result.subjects[j].name, subject.name)) {
                    found = j;
                    break;
                }
            }
            if (found == result.subjects.size())
                result.subjects.push_back({subject.name, subject.maxTenths, std::vector<bool>(counting.size(), false)});
            result.subjects[found].inSitting[k] = true;
            taken.insert(found);
            subjectOf[k].push_back(found);
        }
    }
    return subjectOf;
}

void rank(WeightedResult& result)
{
    for (size_t j = 0; j < result.subjects.size(); ++j) {
        // These point into result.pupils, which must not grow or be reordered while they are in
        // use.
        std::vector<WeightedResult::SubjectResult*> marked;
        std::vector<qint64> values;
        for (WeightedResult::Pupil& pupil : result.pupils) {
            // A pupil without a mark in the subject takes no place in it and pushes nobody down.
            if (pupil.subjects[j].tenths) {
                marked.push_back(&pupil.subjects[j]);
                values.push_back(*pupil.subjects[j].tenths);
            }
        }
        const std::vector<qint64> places = CompetitionRanking::positions(values);
        for (size_t i = 0; i < marked.size(); ++i)
            marked[i]->position = places[i];
    }
    // Totals rank every pupil in the result, those with an absent subject included.
    std::vector<qint64> totals;
    for (const WeightedResult::Pupil& pupil : result.pupils)
        totals.push_back(pupil.summary.totalTenths);
    const std::vector<qint64> places = CompetitionRanking::positions(totals);
    for (size_t i = 0; i < result.pupils.size(); ++i)
        result.pupils[i].position = places[i];
}

WeightedResult combine(const std::vector<Source>& sources, const std::vector<qint64>& pupils)
{
    std::vector<std::optional<double>> weights;
    std::vector<QString> titles;
    for (const Source& source : sources) {
        weights.push_back(source.weight);
        titles.push_back(source.title);
    }
    // Worked out over all sources before any is dropped, so a set 0 still pulls down the mean that
    // an unset weight takes: 0, 60 and none give units 0, 1200 and 600. Weights that cannot be
    // used throw here, before any result is built.
    const std::vector<qint64> units = ResultWeights::units(weights, titles);
    const std::vector<double> effective = ResultWeights::effective(weights, titles);

    // An exam of weight 0 is left out, its subjects with it.
    WeightedResult result;
    // counting, countingUnits and result.sittings grow together, so one index k means the same
    // sitting in all three, and also in inSitting, sat and missed.
    std::vector<const Source*> counting;
    std::vector<qint64> countingUnits;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (units[i] > 0) {
            counting.push_back(&sources[i]);
            countingUnits.push_back(units[i]);
            result.sittings.push_back({sources[i].title, effective[i]});
        }
    }
    const std::vector<std::vector<size_t>> subjectOf = matchSubjects(counting, result);

    std::set<qint64> seen;
    for (const qint64 id : pupils) {
        // An id given twice is reported once; a second row would also take a place in the ranking.
        if (!seen.insert(id).second)
            continue;
        WeightedResult::Pupil pupil;
        pupil.id = id;
        std::vector<const std::vector<std::optional<qint64>>*> papers(counting.size(), nullptr);
        for (size_t k = 0; k < counting.size(); ++k) {
            const auto found = counting[k]->sat.find(id);
            if (found != counting[k]->sat.end()) {
                papers[k] = &found->second;
                pupil.sat.push_back(k);
            }
        }
        // A pupil who sat none of the counting sittings is left out of the result and the ranking.
        if (pupil.sat.empty())
            continue;

        std::vector<WeightedMean> means(result.subjects.size());
        pupil.subjects.resize(result.subjects.size());
        for (size_t k = 0; k < counting.size(); ++k) {
            for (size_t s = 0; s < subjectOf[k].size(); ++s) {
                const size_t j = subjectOf[k][s];
                // A sitting the pupil did not sit counts as missed in each of its subjects. A
                // sitting that does not have a subject is neither added nor missed for it.
                const std::optional<qint64> paper = papers[k] ? (*papers[k])[s] : std::nullopt;
                // A missed paper passes neither mark nor weight to the mean, so it does not act as
                // a 0. A paper passes both maxima, the result's and its own, since a subject may
                // be out of 50 in one sitting and 100 in another.
                if (paper)
                    means[j].add(countingUnits[k], *paper, result.subjects[j].maxTenths,
                                 counting[k]->subjects[s].maxTenths);
                else
                    pupil.subjects[j].missed.push_back(k);
            }
        }
        qint64 total = 0;
        bool absent = false;
        for (size_t j = 0; j < result.subjects.size(); ++j) {
            WeightedResult::SubjectResult& subject = pupil.subjects[j];
            subject.tenths = means[j].tenths();
            subject.grade = subject.tenths ? Grading::gradeFor(double(*subject.tenths) / 10.0) : Grading::kAbsent;
            total += subject.tenths.value_or(0);
            absent = absent || !subject.tenths;
        }
        // An absent subject adds 0 to the total but stays in the number of subjects, and the flag
        // tells the summary of it.
        pupil.summary = MarksSummary::fromTenths(total, qint64(result.subjects.size()), absent);
        result.pupils.push_back(std::move(pupil));
    }
    // Positions compare all pupils, so this must wait until the last one is added.
    rank(result);
    return result;
}

}  // namespace

WeightedResult TermResults::ofTerm(const std::vector<CountedExam>& exams, const std::vector<qint64>& pupils)
{
    // The order given is kept; matchSubjects takes the last source as the newest, so callers must
    // pass the oldest first.
    std::vector<Source> sources;
    sources.reserve(exams.size());
    for (const CountedExam& exam : exams)
        sources.push_back(sourceOf(exam));
    return combine(sources, pupils);
}

WeightedResult TermResults::ofYear(const std::vector<CountedTerm>& terms, const std::vector<qint64>& pupils)
{
    std::vector<Source> sources;
    sources.reserve(terms.size());
    // A year is worked from each term's marks in tenths, not from the exams behind them.
    for (const CountedTerm& term : terms)
        sources.push_back(sourceOf(term));
    return combine(sources, pupils);
}

WeightedResult TermResults::ofExam(const CountedExam& exam, const std::vector<qint64>& pupils)
{
    Source source = sourceOf(exam);
    // With its weight cleared the exam gets unit 1. A planned weight of 0 would otherwise be
    // refused, as the only weight set.
    source.weight.reset();
    return combine({source}, pupils);
}
