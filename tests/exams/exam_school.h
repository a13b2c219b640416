#pragma once

#include "temp_database.h"
#include "test_school.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// Standard VII's current exam as its heading reads, and the heading of the exam that
// follows it once it closes.
inline const QString kClosed = QStringLiteral("MID-TERM EXAMINATION - Term 2 - 2026");
inline const QString kNext = QStringLiteral("END OF TERM EXAMINATION - Term 2 - 2026");

// A school with two classes whose current exams have marks saved as the app saves
// them (MarksService, so totals, grades and positions are the real ones) and a third
// class with pupils and no marks.
class ExamSchool : public ::testing::Test {
protected:
    void SetUp() override;

    // Every row of every table, table by table in rowid order.
    static QStringList dump();

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_seven = 0;  // Standard VII: 6 pupils, 5 with marks, term 2 of 2026's mid-term
    qint64 m_six = 0;    // Standard VI: 3 pupils with marks, no title of its own
    qint64 m_five = 0;   // Standard V: 2 pupils, no marks
    std::vector<qint64> m_sevenPupils;
};
