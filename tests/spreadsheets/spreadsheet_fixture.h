#pragma once

#include "temp_database.h"
#include "test_school.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A throwaway school for the spreadsheet tests: "Standard VII" (streams A and B;
// Mathematics, English, Science, each out of 50) and "Standard VI" (stream A;
// Reading out of 50), no pupils; and a folder for the files the tests write.
class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes the bytes to a file of that name in the test's folder; returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QString path(const QString& name) const { return m_files.filePath(name); }

    // Every row of every table, in a stable order: two equal dumps mean the
    // database holds exactly the same records.
    static QStringList dumpDatabase();

    qint64 m_seven = 0;
    qint64 m_six = 0;
    TempDatabase m_database;
    TestSchool m_school;  // after the database: it empties the school it is made in
    QTemporaryDir m_files;
};
