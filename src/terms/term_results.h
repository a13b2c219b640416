#pragma once

#include "terms/counted_exam.h"
#include "terms/counted_term.h"
#include "terms/weighted_result.h"

#include <QtGlobal>
#include <vector>

// A class's term and year results, as pure arithmetic on what the records hold: the
// figures are made afresh from the exams each time and never stored, so every
// document that shows them shows the same. How a result is made is WeightedResult's
// contract; how weights count is ResultWeights'.
//
// `pupils` are the record ids of the class's pupils: only they get results and
// places (marks of others in the exams are left out); a repeated id counts once.
// Every function throws WeightsRefusal, computing nothing, when the weights cannot
// make a result, and nothing else.
class TermResults {
public:
    // A term's result from its exams in the term's order (the last normally being the
    // current exam). A pupil who sat none of them has no result.
    static WeightedResult ofTerm(const std::vector<CountedExam>& exams, const std::vector<qint64>& pupils);

    // The year's result from its terms in order, the same arithmetic one level up: a
    // term in which the pupil has no result is a term missed, and a subject the pupil
    // has as "ABS" in a term's result is a paper missed in that term.
    static WeightedResult ofYear(const std::vector<CountedTerm>& terms, const std::vector<qint64>& pupils);

    // A result from one exam alone, as a year made from one exam is: its weight plays
    // no part, and each figure is the exam's own (marks in tenths, the same total,
    // average, grades and places), for the pupils who sat it.
    static WeightedResult ofExam(const CountedExam& exam, const std::vector<qint64>& pupils);
};
