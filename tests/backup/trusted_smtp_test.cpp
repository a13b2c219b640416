/*
 * Both settings are made through static calls that outlast a single fixture, so whatever SetUp()
 * sets, TearDown() has to undo.
 */
#include "trusted_smtp_test.h"

#include "test_certificates.h"

#include "backup/smtp_client.h"
#include "platform/app_settings.h"

using namespace std::chrono_literals;

void TrustedSmtpTest::SetUp()
{
    AppSettings::setExtraCaFile(TestCertificates::instance().caFile());
    SmtpClient::setTimeouts(20s, 60s);
}

void TrustedSmtpTest::TearDown()
{
    SmtpClient::resetTimeouts();
    AppSettings::setExtraCaFile(QString());
}
