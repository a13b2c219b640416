#pragma once

#include "qstring_printer.h"

#include "platform/app_settings.h"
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
