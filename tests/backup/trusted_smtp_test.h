#pragma once

#include "temp_database.h"

#include <gtest/gtest.h>

// A test with its own database that trusts the throwaway certificate authority of
// the loopback SMTP server, with time-outs short enough for a server that never
// answers; both settings are put back afterwards.
class TrustedSmtpTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDatabase m_db;
};
