/*
 * Sends backups to a local SMTP test server and checks what arrives, what is stored and what is
 * reported. The direct call returns success or failure: success stores the backup date, while
 * failure keeps the old date and the new backup file. The background call reports through a
 * callback, so those tests wait with waitUntil. Several of them make the server hold the message
 * until release(), which gives them a moment in mid-send to change the password, restore a
 * database or delete the receiver.
 */
#include "backup_test_support.h"
#include "smtp_test_server.h"
#include "temp_database.h"
#include "test_certificates.h"
#include "trusted_smtp_test.h"

#include "access/login_service.h"
#include "backup/backup_service.h"
#include "backup/smtp_client.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "store/profile_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;
using namespace std::chrono_literals;

namespace {

class BackupSend : public TrustedSmtpTest {};

// WithParamInterface adds only the parameter, because BackupSend already brings the GoogleTest
// base class; TestWithParam would bring a second one.
class BackupSendDelivers : public BackupSend, public ::testing::WithParamInterface<const char*> {};

// Follows one backup from the stored profile to the decoded mail and compares the attachment byte
// for byte with the file on disk. The parameter is the school name, which appears in the subject,
// the sender and the body.
TEST_P(BackupSendDelivers, theBackupWithSubjectSenderBodyAndIdenticalAttachment)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);
    profile.school_name = QString::fromUtf8(GetParam());
    profile.exam_title = "TERMINAL EXAMINATION RESULTS";
    profile.exam_year = "2026";
    // Saving and reading back makes the send work on the profile as the database returns it,
    // including an empty or non-ASCII name.
    ProfileStore::save(profile);
    profile = *ProfileStore::first();
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 482)));

    ASSERT_TRUE(BackupService::sendBackupEmail(profile));

    // The same fallback the service uses: an empty name is sent as "School", while the "School:"
    // line in the body keeps the stored text.
    const QString sender = profile.school_name.isEmpty() ? QStringLiteral("School") : profile.school_name;
    const QString backupPath = QDir(BackupService::backupDirectory()).filePath("kalvo_backup_2025-03-07T14-05-09.db");
    ASSERT_TRUE(QFileInfo::exists(backupPath));
    // An assertion that stops the test, since taking the first of no messages below would be
    // invalid.
    ASSERT_EQ(server.messages().size(), 1);
    // Receives the attachment saved by decode and is deleted with this object, so it must live
    // until the file has been read.
    QTemporaryDir out;
    const QJsonObject mail = SmtpTestServer::decode(server.messages().first(), out.path());
    EXPECT_EQ(mail["subject"].toString(), "Daily Backup - " + sender + " - 2025-03-07 14:05:09");
    EXPECT_EQ(mail["from_name"].toString(), sender);
    EXPECT_EQ(mail["from_address"].toString(), SmtpTestServer::kUser);
    EXPECT_EQ(mail["to"].toString(), "office@school.example");
    EXPECT_TRUE(mail["date_valid"].toBool()) << mail["date"].toString().toStdString();
    // The day in the mail header has no leading zero, unlike the ISO dates in the subject and
    // body.
    EXPECT_TRUE(mail["date"].toString().contains("7 Mar 2025 14:05:09")) << mail["date"].toString().toStdString();
    EXPECT_EQ(mail["body"].toString(), "Automated database backup for " + sender +
                                           ".\n"
                                           "\n"
                                           "Date: 2025-03-07 14:05:09\n"
                                           "School: " +
                                           profile.school_name +
                                           "\n"
                                           "Exam: TERMINAL EXAMINATION RESULTS 2026\n"
                                           "\n"
                                           "This is an automated backup of the examination records database.\n"
                                           "To restore, save the attachment and use the Restore Backup feature in "
                                           "the application.\n");
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject attachment = attachments.first().toObject();
    EXPECT_EQ(attachment["filename"].toString(), "kalvo_backup_2025-03-07T14-05-09.db");
    const QByteArray received = readAll(attachment["saved"].toString());
    // Two empty reads would also compare equal, so the next check alone would not prove a
    // delivery.
    EXPECT_FALSE(received.isEmpty());
    EXPECT_EQ(received, readAll(backupPath));

    // The envelope names the one recipient.
    const QString envelope =
        QString::fromUtf8(readAll(QString(server.messages().first()).replace(".eml", ".envelope")));
    // The server's record beside the .eml file holds the sender first, then one line for the
    // recipient.
    EXPECT_EQ(envelope, SmtpTestServer::kUser + "\noffice@school.example\n");

    // The date is stored, in the database and on the profile passed in.
    EXPECT_EQ(profile.last_backup_date, "2025-03-07T14:05:09.482");
    // The stored date keeps the milliseconds, while the file name and the subject stop at seconds.
    EXPECT_EQ(storedLastBackupDate(), "2025-03-07T14:05:09.482");
}

// A plain name, an empty one for the "School" fallback, and one with quotation marks and non-ASCII
// characters, which must survive the mail headers and the body unchanged.
INSTANTIATE_TEST_SUITE_P(SchoolNames, BackupSendDelivers,
                         ::testing::Values("ST.KELWIN NURSERY AND PRIMARY SCHOOL", "",
                                           "Shule ya Msingi \"Mwenge\" \xC3\x91yota \xE2\x80\x94 Dar-es-Salaam"));

// One way for a send to fail. The message is checked twice: it must begin with plain, which ends
// at an opening bracket, and contain reason somewhere.
struct FailureCase {
    const char* name;
    SmtpTestServer::Mode mode;
    bool wrongPassword;
    bool closedPort;
    const char* reason;  // part of libcurl's words for the failure
    const char* plain;   // how the failure begins in plain words ("%1" is the port)
    bool authReached;    // the client got as far as AUTH (only with a trusted server)
};

class BackupSendFails : public BackupSend, public ::testing::WithParamInterface<FailureCase> {};

// Whatever the cause, a failed send must deliver nothing, leave the date alone in memory and in
// the database, and keep the backup file, which is made before the mail goes out.
TEST_P(BackupSendFails, givesFalseKeepsTheNewFileAndTheOldDate)
{
    const FailureCase& c = GetParam();
    SmtpClient::setTimeouts(3s, 4s);  // the silent server is given up on after 4 s
    // Started even for the closed-port case, so the message and AUTH counts can be checked the
    // same way in each case.
    SmtpTestServer server(c.mode);
    const int port = c.closedPort ? SmtpTestServer::closedPort() : server.port();
    SchoolProfile profile = configureEmail(port, c.wrongPassword ? "not the password" : SmtpTestServer::kPassword);
    // A known earlier date makes an unwanted update visible; an empty one would not show whether
    // an existing date is kept.
    profile.last_backup_date = "2025-03-01T08:00:00.000";
    ProfileStore::save(profile);
    profile = *ProfileStore::first();
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));

    QString failure;
    EXPECT_FALSE(BackupService::sendBackupEmail(profile, &failure)) << c.name;
    EXPECT_TRUE(failure.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << failure.toStdString();
    // Only some texts contain "%1"; for the others the replacement changes nothing.
    EXPECT_TRUE(failure.startsWith(QString::fromUtf8(c.plain).replace("%1", QString::number(port))))
        << failure.toStdString();
    EXPECT_FALSE(failure.contains(SmtpTestServer::kPassword));

    EXPECT_TRUE(server.messages().isEmpty());
    // The SMTP password also logs in to KALVO: a server the client cannot trust, or
    // that would take it over a plain connection, must never be sent it.
    EXPECT_EQ(server.authAttempts() > 0, c.authReached) << server.authAttempts() << " AUTH commands arrived";
    EXPECT_EQ(backupFiles(), QStringList{"kalvo_backup_2025-03-07T14-05-09.db"});
    EXPECT_EQ(profile.last_backup_date, "2025-03-01T08:00:00.000");
    EXPECT_EQ(storedLastBackupDate(), "2025-03-01T08:00:00.000");
}

// RefusedPassword is the one case that expects AUTH, because there the encryption and the
// certificate are accepted and only the login fails. In ClosedPort the server mode plays no part,
// as the client is pointed at another port.
INSTANTIATE_TEST_SUITE_P(
    Servers, BackupSendFails,
    ::testing::Values(
        FailureCase{"NoStartTls", SmtpTestServer::Mode::NoStartTls, false, false, "SSL level",
                    "The mail server 127.0.0.1 does not offer an encrypted connection (STARTTLS) on port %1 (", false},
        FailureCase{"UntrustedAuthority", SmtpTestServer::Mode::RogueCertificate, false, false, "certificate",
                    "The mail server's certificate could not be trusted for 127.0.0.1 (", false},
        FailureCase{"TrustedAuthorityOtherHostName", SmtpTestServer::Mode::OtherHostCertificate, false, false,
                    "certificate", "The mail server's certificate could not be trusted for 127.0.0.1 (", false},
        FailureCase{"RefusedPassword", SmtpTestServer::Mode::StartTls, true, false, "Login denied",
                    "The mail server refused the SMTP user or password (", true},
        FailureCase{"ClosedPort", SmtpTestServer::Mode::StartTls, false, true, "connect",
                    "Could not connect to 127.0.0.1 on port %1 (", false},
        FailureCase{"NeverAnswers", SmtpTestServer::Mode::Silent, false, false, "Timeout",
                    "The mail server 127.0.0.1 did not answer in time (", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the delivery test: the same server mode and password, but without the extra
// authority file. It shows that acceptance there rests on that setting and not on certificate
// checks being off.
TEST_F(BackupSend, withoutTheExtraAuthorityThePrivateCertificateIsRefused)
{
    AppSettings::setExtraCaFile(QString());
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);

    EXPECT_FALSE(BackupService::sendBackupEmail(profile));
    EXPECT_TRUE(server.messages().isEmpty());
    EXPECT_EQ(storedLastBackupDate(), "");
}

// Calls SmtpClient directly, so the text examined is that of the exception itself. The password is
// a distinctive wrong one, because the refused login is where it would most easily slip into an
// error.
TEST_F(BackupSend, theErrorTextNeverHoldsThePassword)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    const SchoolProfile profile = configureEmail(server.port(), "wrong-Pa55word");
    // The message attaches a real backup, so that the refused login, not a missing file, ends the
    // send.
    const QString file = BackupService::createBackupFile();
    try {
        SmtpClient::send(BackupService::smtpServer(profile), BackupService::backupMessage(profile, file, Clock::now()));
        // Reached only if send returns normally; without it the test would pass without checking
        // any error text.
        FAIL() << "a refused password must fail the send";
    } catch (const SmtpClient::Error& error) {
        EXPECT_EQ(std::string(error.what()).find("wrong-Pa55word"), std::string::npos) << error.what();
    }
}

// The school name goes into the subject and the sender name, where a line break would start a new
// header, here a Bcc. The whole send is refused; the name is not quietly cleaned.
TEST_F(BackupSend, aLineBreakInTheSchoolNameCannotAddHeaders)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);
    profile.school_name = "Hill School\r\nBcc: someone@elsewhere.example";

    EXPECT_FALSE(BackupService::sendBackupEmail(profile));
    EXPECT_TRUE(server.messages().isEmpty());
}

// The send runs on a worker thread while the user keeps working: the app password is
// changed and the profile saved with a new school name during a send the server holds.
// Afterwards only last_backup_date has changed; the new password still logs in.
TEST_F(BackupSend, inTheBackgroundKeepsWhatWasChangedDuringTheSend)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, /*hold=*/true);
    LoginService::updateAppPassword("old password");
    const SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);

    // The callback writes to these locals by reference, so the test has to wait for finished
    // before they go out of scope.
    bool finished = false, sent = false;
    QString reported;
    BackupService::sendBackupEmailInBackground(profile, nullptr, [&](bool ok, const QString& when) {
        finished = true;
        sent = ok;
        reported = when;
    });
    // From here the server has the message but has not released it, so the changes below fall
    // within the send.
    ASSERT_TRUE(waitUntil([&] { return server.messageArrived(); }));

    // The user-interface thread is free: change the password and the settings meanwhile.
    LoginService::updateAppPassword("new password");
    // Reads the profile afresh after the password change, so that saving it does not write back
    // values from the older copy.
    SchoolProfile edited = *ProfileStore::first();
    edited.school_name = "Renamed School";
    ProfileStore::save(edited);
    EXPECT_FALSE(finished);

    server.release();
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    EXPECT_TRUE(sent);
    EXPECT_FALSE(reported.isEmpty());
    // The callback passes on the same text that was stored, so a caller can show it without
    // reading the database again.
    EXPECT_EQ(storedLastBackupDate(), reported);
    EXPECT_TRUE(LoginService::checkPassword("new password"));
    EXPECT_FALSE(LoginService::checkPassword("old password"));
    EXPECT_EQ(ProfileStore::first()->school_name, "Renamed School");
}

// The backup taken on 6 March holds the date 1 March, while the live database moves on to 5 March.
// Restoring it during the send brings 1 March back, and that must stay: the mail carried the
// contents of the replaced database, not of the restored one.
TEST_F(BackupSend, inTheBackgroundStoresNoDateInADatabaseRestoredMeanwhile)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, /*hold=*/true);
    SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);
    profile.last_backup_date = "2025-03-01T08:00:00.000";
    ProfileStore::save(profile);
    Clock::set(QDateTime(QDate(2025, 3, 6), QTime(9, 0)));
    const QString older = BackupService::createBackupFile();
    profile.last_backup_date = "2025-03-05T08:00:00.000";
    ProfileStore::save(profile);
    // Moving the clock on a day gives the background backup another file name; in the same second
    // it would replace the older file that is restored below.
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));

    bool finished = false, sent = false;
    // A value the callback should not give, so that an empty report can be told apart from no
    // report.
    QString reported = "unset";
    BackupService::sendBackupEmailInBackground(*ProfileStore::first(), nullptr, [&](bool ok, const QString& when) {
        finished = true;
        sent = ok;
        reported = when;
    });
    ASSERT_TRUE(waitUntil([&] { return server.messageArrived(); }));
    // Must come after the message has arrived and before release(), so that the database changes
    // while the send is still pending.
    ASSERT_TRUE(BackupService::restoreFromBackup(older));
    server.release();
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    EXPECT_TRUE(sent);
    // Success with an empty date means that the mail was delivered but no date was stored.
    EXPECT_EQ(reported, "");
    EXPECT_EQ(storedLastBackupDate(), "2025-03-01T08:00:00.000");
    // From 1 March 08:00 to the pinned 7 March 09:00 is over six days, so the restored database
    // gets its own backup.
    EXPECT_TRUE(BackupService::shouldRunDailyBackup(*ProfileStore::first()));
}

TEST_F(BackupSend, inTheBackgroundReportsAFailureAndKeepsTheDate)
{
    SchoolProfile profile = configureEmail(SmtpTestServer::closedPort(), SmtpTestServer::kPassword);
    // Starts as true, so that false at the end can only come from the callback.
    bool finished = false, sent = true;
    QString reported = "unset";
    BackupService::sendBackupEmailInBackground(profile, nullptr, [&](bool ok, const QString& when) {
        finished = true;
        sent = ok;
        reported = when;
    });
    EXPECT_FALSE(finished);  // never reported before the call returns
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(sent);
    EXPECT_EQ(reported, "");
    EXPECT_EQ(storedLastBackupDate(), "");
    // The file is kept after a failed background send, as it is with the direct call.
    EXPECT_EQ(backupFiles().size(), 1);
}

// The receiver governs only the callback: deleting it drops the report, but the delivered backup
// must still be recorded, or the next check would find it due again.
TEST_F(BackupSend, inTheBackgroundStillStoresTheDateWhenTheReceiverIsGone)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, /*hold=*/true);
    const SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);
    bool called = false;
    // Created on the heap so that it can be deleted while the send is held.
    auto* receiver = new QObject;
    BackupService::sendBackupEmailInBackground(profile, receiver, [&](bool, const QString&) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return server.messageArrived(); }));
    delete receiver;
    server.release();

    // With no callback to wait for, the stored date is the sign that the send has finished.
    ASSERT_TRUE(waitUntil([&] { return !storedLastBackupDate().isEmpty(); }));
    // Gives a callback still in the event queue the chance to run, so that the check below would
    // catch it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

}  // namespace
