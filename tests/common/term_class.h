#pragma once

#include "test_school.h"

#include <QString>
#include <map>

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
struct TermClass {
    qint64 classId = 0;
    std::map<QString, qint64> pupils;  // by first name
};
TermClass addTermClass(TestSchool& school);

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
