#pragma once

#include "qstring_printer.h"

#include "platform/app_settings.h"
#include "store/records_file.h"
#include "temp_database.h"

#include <QFile>
#include <gtest/gtest.h>

// A fresh database file and no recovery code, for each test; the clock is reset and
// the configuration file removed on the way out.
class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(AppSettings::filePath()); }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    TempDatabase m_database;
};

// The stamp of the last accepted login as the profile holds it ('' when none).
inline QString storedLogin()
{
    return RecordsFile::connection().scalar(QStringLiteral("SELECT last_login_at FROM school_profile")).toString();
}
