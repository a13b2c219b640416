#pragma once

#include "analysis/exam_analysis.h"
#include "temp_database.h"
#include "test_school.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// Each subject's missing marks, one line a subject: "Maths: Pendo Mushi (Standard II)".
QStringList missingLines(const ExamAnalysis& analysis);

// A small school worked out by hand, with one closed exam and one current exam in
// each of two classes, saved as the app saves marks (MarksService) and closed as the
// app closes exams (ExamService):
//
// Standard IV (streams Red, Blue, Green; Maths, English, Science), current exam:
//   1 Asha Ali       Red    45 35 40   avg 40.0 B   previous 40 30 20 (30.0)
//   2 Baraka Bakari  Red    45 35 40   avg 40.0 B   previous 30 30 30 (30.0)
//   3 Chausiku Chande Blue  20 ABS 20  avg 13.3 INC. previous 20 20 20 (20.0)
//   4 Dotto Daudi    Red    10 10 10   avg 10.0 E   previous 10 ABS 10 (INC.)
//   5 Eliya Elias    Red    no marks in either exam
//   6 Gati Gasper    Green  45 35 (no Science row) avg 26.7 C   previous 30 30 30
//   7 Fumo Faraji    Blue   30 20 25   avg 25.0 C   moved from Standard III, where
//                                                   his previous exam was 30 30 30
// Standard III (ENGLISH, Maths, Science), current exam:
//   8 Halima Hassan  A      40 40 40   avg 40.0 B   previous 20 20 20 (20.0)
class AnalysisSchool : public ::testing::Test {
protected:
    void SetUp() override;

    // Closes both classes' current exams; the ids of Standard IV's and Standard III's.
    std::pair<qint64, qint64> closeBoth();

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_four = 0;
    qint64 m_three = 0;
    qint64 m_fourPrevious = 0;     // Standard IV's closed exam
    qint64 m_threePrevious = 0;    // Standard III's closed exam
    std::vector<qint64> m_pupils;  // by number 1..8 (index 0 is pupil 1)
};
