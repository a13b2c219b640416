#pragma once

#include "reports/report_cards_document.h"
#include "test_school.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// What a report card class is made of in these tests.
struct CardClassShape {
    int subjects = 7;                 // 1 to 14, named as a primary school names them
    bool progress = false;            // a closed exam before the current one, so every card compares
    bool remarks = true;              // the school's default remarks, or none at all (signature blocks)
    std::vector<double> maxima = {};  // each subject's maximum, in order; 50 where not given
};

// Standard VII, five pupils (Asha, Baraka, Neema, Juma, Rehema Mollel, numbers 1 to 5),
// their marks saved as the Marks section saves them (grades, totals and positions the
// real ones), the term's closing and opening dates set. Returns the class's id.
qint64 addCardClass(TestSchool& school, const CardClassShape& shape);
// Saves the five pupils' marks: pupil p's mark in subject s is 5 + (9p + 7s + shift) mod 46.
void saveCardMarks(qint64 classId, int subjects, int shift);

// The cards of the class as the Report section makes them, with where each block was drawn.
struct DrawnCards {
    QByteArray pdf;
    std::vector<ReportCardsDocument::Placed> placed;
};
DrawnCards drawCards(qint64 classId);
