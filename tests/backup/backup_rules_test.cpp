/*
 * Tests the parts of the backup that need no mail server: whether a daily backup is due, how dates
 * and numbers are shown, the database copy on disk and the wording of the message. Where the code
 * under test reads the time itself, the test pins Clock first, so ages and file names come out
 * exact. The due rules run as a table of small changes to a complete profile. The file tests work
 * on a temporary database and compare the copy with the live file as text.
 */
#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "platform/time_text.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

// Serves both as the pinned clock and as the base for lastBackupAgo, so the age in a case is exact
// to the millisecond.
const QDateTime kNow(QDate(2025, 3, 8), QTime(10, 0, 0));

// Fills the four mail fields that the due check requires. The last backup date is not set here, so
// a case that depends on it sets or clears it.
SchoolProfile completeProfile()
{
    SchoolProfile profile;
    profile.backup_email = "office@school.example";
    profile.smtp_server = "smtp.school.example";
    profile.smtp_user = "backup@school.example";
    profile.smtp_password = "secret";
    return profile;
}

// One row of the due table: change is applied to a fresh complete profile, and name labels both
// the generated test and its failure message.
struct DueCase {
    const char* name;
    std::function<void(SchoolProfile&)> change;
    bool due;
};

// A negative age gives a date in the future: with -kHour the stored time is 11:00 while the clock
// stands at 10:00.
void lastBackupAgo(SchoolProfile& profile, qint64 msecs)
{
    profile.last_backup_date = TimeText::iso(kNow.addMSecs(-msecs));
}

// The 64-bit type matters: 30 * 24 * kHour is 2,592,000,000 ms, more than a 32-bit int can hold.
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kHour = 60 * kMinute;

// Pins the clock around each case and resets it afterwards, so the fixed time does not leak into
// later tests.
class DailyBackupDue : public ::testing::TestWithParam<DueCase> {
protected:
    void SetUp() override { Clock::set(kNow); }
    void TearDown() override { Clock::reset(); }
};

TEST_P(DailyBackupDue, answersByWholeHoursSinceTheLastBackup)
{
    SchoolProfile profile = completeProfile();
    GetParam().change(profile);
    EXPECT_EQ(BackupService::shouldRunDailyBackup(profile), GetParam().due) << GetParam().name;
}

// The limit is exactly 24 hours: 86,399,999 ms is not due, 86,400,000 ms is. A future date is not
// due, while a missing or unreadable one is, so a damaged date leads to a backup instead of
// blocking it. An empty mail field makes the answer false.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBackupDue,
    ::testing::Values(
        DueCase{"23h59m", [](SchoolProfile& p) { lastBackupAgo(p, 23 * kHour + 59 * kMinute); }, false},
        DueCase{"1ms short of 24h", [](SchoolProfile& p) { lastBackupAgo(p, 24 * kHour - 1); }, false},
        DueCase{"24h", [](SchoolProfile& p) { lastBackupAgo(p, 24 * kHour); }, true},
        DueCase{"30 days", [](SchoolProfile& p) { lastBackupAgo(p, 30 * 24 * kHour); }, true},
        DueCase{"1h in the future", [](SchoolProfile& p) { lastBackupAgo(p, -kHour); }, false},
        DueCase{"30 days in the future", [](SchoolProfile& p) { lastBackupAgo(p, -30 * 24 * kHour); }, false},
        DueCase{"never", [](SchoolProfile& p) { p.last_backup_date.clear(); }, true},
        DueCase{"unparseable", [](SchoolProfile& p) { p.last_backup_date = "yesterday"; }, true},
        DueCase{"impossible date", [](SchoolProfile& p) { p.last_backup_date = "2025-02-30T10:00:00"; }, true},
        DueCase{"no backup address", [](SchoolProfile& p) { p.backup_email.clear(); }, false},
        DueCase{"no SMTP server", [](SchoolProfile& p) { p.smtp_server.clear(); }, false},
        DueCase{"no SMTP user", [](SchoolProfile& p) { p.smtp_user.clear(); }, false},
        DueCase{"no SMTP password", [](SchoolProfile& p) { p.smtp_password.clear(); }, false},
        DueCase{"no password, old backup",
                [](SchoolProfile& p) {
                    // Joins two conditions that pull opposite ways, to show that the missing
                    // password wins over a backup 30 days old.
                    p.smtp_password.clear();
                    lastBackupAgo(p, 30 * 24 * kHour);
                },
                false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "1ms short of 24h"
        // becomes "1ms_short_of_24h". Names must still differ after the replacement.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Seconds are cut off, not rounded, so 23:59:59 stays 23:59 on the same day. A date without a time
// shows midnight, and text that is no valid date shows "Never".
TEST(BackupFormatDate, showsMinutesAsWrittenOrNever)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-07T09:05:00.000", "2025-03-07 09:05"},
        {"2025-03-07T14:05:09.482113", "2025-03-07 14:05"},
        {"2025-12-31T23:59:59", "2025-12-31 23:59"},
        {"2025-03-07 09:05", "2025-03-07 09:05"},
        {"2025-03-07", "2025-03-07 00:00"},
        {"2025-03-07T09:05:00Z", "2025-03-07 09:05"},  // the zone is not converted
        {"2025-03-07T09:05:00+03:00", "2025-03-07 09:05"},
        {"", "Never"},
        {"yesterday", "Never"},
        {"2025-02-30T10:00:00", "Never"},
        {"07/03/2025 09:05", "Never"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(BackupService::formatDate(stored), QString(shown)) << stored;
}

// Padding only widens: 7 becomes "07", but 123 keeps its three digits.
TEST(BackupPad, putsOneZeroBeforeASingleCharacter)
{
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}, {123, "123"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(BackupService::pad(n), QString(text)) << n;
}

class BackupFile : public ::testing::Test {
protected:
    TempDatabase m_db;
};

// Every row of every table and the version, in a comparable text.
QStringList contentsOf(const QString& path)
{
    // Read-only, so that taking the comparison text cannot alter either file.
    SqliteConnection db(path, SqliteConnection::Mode::ReadOnly);
    QStringList lines{QStringLiteral("user_version %1").arg(db.userVersion())};
    // The schema also lists objects such as indexes, which add their SQL text but no rows. Sorting
    // by name makes the result independent of creation order.
    for (const Row& table : db.query("SELECT name, sql FROM sqlite_schema ORDER BY name")) {
        const QString name = table.value("name").toString();
        lines << name + ": " + table.value("sql").toString();
        if (table.value("sql").toString().startsWith("CREATE TABLE")) {
            // Sorting by the first column keeps storage order out of the comparison.
            for (const Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(name))) {
                QStringList values;
                for (auto it = row.begin(); it != row.end(); ++it)
                    values << it.key() + "=" + it.value().toString();
                lines << "  " + values.join(", ");
            }
        }
    }
    return lines;
}

TEST_F(BackupFile, isACopyOfTheOpenDatabaseInTheBackupsFolderNamedByTheTime)
{
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = "Amina";
    PupilStore::insert(pupil);  // creates and seeds the file
    // The address is kept to show later that the backup left the same connection object in place.
    const SqliteConnection* connection = &RecordsFile::connection();
    // The file name stops at whole seconds, so the 482 ms vanish, and hyphens stand where the time
    // has colons.
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 482)));

    const QString path = BackupService::createBackupFile();

    EXPECT_EQ(path, QDir(m_db.directory()).filePath("backups/kalvo_backup_2025-03-07T14-05-09.db"));
    EXPECT_EQ(contentsOf(path), contentsOf(m_db.filePath()));
    // Guards the comparison above, which would also pass if both texts were nearly empty.
    EXPECT_GT(contentsOf(path).size(), 10);
    EXPECT_TRUE(RecordsFile::isOpen());
    EXPECT_EQ(&RecordsFile::connection(), connection);  // taken without closing it
    EXPECT_EQ(BackupService::dbPath(), m_db.filePath());
    // No temporary file is left beside the copy.
    EXPECT_EQ(backupFiles(), QStringList{"kalvo_backup_2025-03-07T14-05-09.db"});
}

// Names are unique only to the second, so both calls give one path. The pupil added in between
// shows that the surviving file holds the newer contents.
TEST_F(BackupFile, aSecondBackupInTheSameSecondReplacesTheFirst)
{
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    const QString first = BackupService::createBackupFile();
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = "Amina";
    PupilStore::insert(pupil);

    const QString second = BackupService::createBackupFile();

    EXPECT_EQ(first, second);
    EXPECT_EQ(backupFiles().size(), 1);
    SqliteConnection copy(second, SqliteConnection::Mode::ReadOnly);
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM students").toInt(), 1);
}

TEST_F(BackupFile, failsWhenTheBackupsFolderCannotBeMade)
{
    ProfileStore::first();
    // A plain file where the folder should be.
    QFile blocker(QDir(m_db.directory()).filePath("backups"));
    // Opening for writing creates the empty file, and a folder cannot be made where a file has
    // that name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_ANY_THROW(BackupService::createBackupFile());
    EXPECT_NO_THROW(ProfileStore::first());  // the database still works
}

// The fallback "School" applies to the sender, the subject and the first body line; the "School: "
// line stays blank. The time is passed in, so no clock is pinned.
TEST(BackupMessage, usesSchoolWhenTheNameIsEmptyButKeepsTheSchoolLineAsStored)
{
    SchoolProfile profile = completeProfile();
    profile.school_name.clear();
    profile.exam_title = "TERMINAL EXAMINATION RESULTS";
    profile.exam_year = "2026";
    const auto message = BackupService::backupMessage(profile, "/x/kalvo_backup_2025-03-07T14-05-09.db",
                                                      QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 482)));

    EXPECT_EQ(message.fromName, "School");
    EXPECT_EQ(message.fromAddress, "backup@school.example");
    EXPECT_EQ(message.to, "office@school.example");
    EXPECT_EQ(message.subject, "Daily Backup - School - 2025-03-07 14:05:09");
    EXPECT_EQ(message.body, "Automated database backup for School.\n"
                            "\n"
                            "Date: 2025-03-07 14:05:09\n"
                            "School: \n"
                            "Exam: TERMINAL EXAMINATION RESULTS 2026\n"
                            "\n"
                            "This is an automated backup of the examination records database.\n"
                            "To restore, save the attachment and use the Restore Backup feature in the application.\n");
}

}  // namespace
