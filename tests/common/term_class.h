#pragma once

#include "test_school.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// Standard IV worked by hand through term 1 of 2026, Mathematics and English out of 50,
// saved as the Marks section saves marks and closed as Close Exam closes:
//
//                 MID-TERM (closed)   END OF TERM (current)
//   1 Asha        30  / 40            40 / 45
//   2 Baraka      20  / ABS           30 / 35
//   3 Neema       (no marks)          45 / 40
//   4 Juma        (no marks)          (no marks)
//   5 Rehema      40  / 45            35 / 40
//
// Weighted 40 and 60 (Mathematics, English; a paper missed is weighted over the exam
// sat, so it is that exam's mark):
//   Asha    12 + 24 = 36.0    16 + 27 = 43.0    total 79.0   average 39.5  B   place 2
//   Baraka   8 + 18 = 26.0    ABS then: 35.0    total 61.0   average 30.5  C   place 4
//   Neema   Mid-term missed:  45.0, 40.0        total 85.0   average 42.5  A   place 1
//   Juma    sat nothing: no result, no card
//   Rehema  16 + 21 = 37.0    18 + 24 = 42.0    total 79.0   average 39.5  B   place 2
// Mathematics places: Neema 1, Rehema 2, Asha 3, Baraka 4; English: Asha 1, Rehema 2,
// Neema 3, Baraka 4. With equal weights Asha's Mathematics is 35.0 and English 42.5.
// `firstTitle` is the title of the term's first exam; closing it opens the exam the
// school's calendar plans next (the Kenyan year's END OF TERM EXAMINATION; under the
// Tanzanian year, a first title "MIDTERM EXAMINATION" is followed by the TERMINAL
// EXAMINATION, and the same figures hold).
struct TermClass {
    qint64 classId = 0;
    std::map<QString, qint64> pupils;  // by first name
};
TermClass addTermClass(TestSchool& school, const QString& firstTitle = QStringLiteral("MID-TERM EXAMINATION"));

// Keeps the school's calendar with these weights on the exams it plans in `term`, by
// title (an exam not named keeps its weight), as Setup's Year tab keeps them.
void weighExams(qint64 term, const std::map<QString, std::optional<double>>& weights);
// Keeps the school's calendar with these weights on its terms, in order.
void weighTerms(const std::vector<std::optional<double>>& weights);
// The weights worked above: the Kenyan year's term 1 MID-TERM 40 and END OF TERM 60.
void weighTermOne();

// Closes the term's END OF TERM exam (the next is the OPENER of term 2) and saves term 2's
// marks: Asha 40/45, Baraka 30/40, Neema 35/38, Juma 20/20, Rehema 39/46.
//
// The year from term 1 (weighted 40/60 as above) and term 2, the terms of equal weight:
//   Asha    (36.0 + 40) / 2 = 38.0   (43.0 + 45) / 2 = 44.0   total 82.0  average 41.0  A  place 1
//   Baraka  28.0                     37.5                     total 65.5  average 32.8  B  place 4
//   Neema   40.0                     39.0                     total 79.0  average 39.5  B  place 3
//   Juma    term 2 alone: 20.0       20.0                     total 40.0  average 20.0  D  place 5
//   Rehema  38.0                     44.0                     total 82.0  average 41.0  A  place 1
// Mathematics places: Neema 1, Asha and Rehema 2, Baraka 4, Juma 5.
void closeTermOne(const TermClass& termClass);

// Under the Tanzanian year (a class added with first title "MIDTERM EXAMINATION" and
// term one closed): closes term 2's MIDTERM EXAMINATION (opening the ANNUAL
// EXAMINATION, the year's result) and saves its marks: Asha 44/48, Baraka 30/ABS,
// Neema 41/39, Rehema 38/42, Juma none.
//
// The year from the Annual examination alone:
//   Asha    44.0  48.0   total 92.0  average 46.0  A     place 1
//   Baraka  30.0  ABS    total 30.0  average 15.0  INC.  place 4
//   Neema   41.0  39.0   total 80.0  average 40.0  B     place 2
//   Rehema  38.0  42.0   total 80.0  average 40.0  B     place 2
//   Juma    sat nothing: no result, no card
// Mathematics places: Asha 1, Neema 2, Rehema 3, Baraka 4.
//
// The same class under the Kenyan year with term 1 weighted 40/60 (weighTermOne) and
// the terms 1 and 3 (weighTerms({1, 3})), after closeTermOne, has the year
//   Asha    (36.0 + 3 x 40) / 4 = 39.0   (43.0 + 3 x 45) / 4 = 44.5   total 83.5  average 41.8  A  place 1
//   Baraka  29.0                         38.8 (38.75)                 total 67.8  average 33.9  B  place 4
//   Neema   37.5                         38.5                         total 76.0  average 38.0  B  place 3
//   Juma    term 2 alone: 20.0           20.0                         total 40.0  average 20.0  D  place 5
//   Rehema  38.5                         45.0                         total 83.5  average 41.8  A  place 1
void closeToAnnual(const TermClass& termClass);
