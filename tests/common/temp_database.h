#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the record store at a fresh, empty folder for the life of the object, so
// each test starts with no database file; the connection is closed and the clock
// reset on the way out.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    QString directory() const { return m_dir.path(); }
    QString filePath() const;

private:
    QTemporaryDir m_dir;
};
