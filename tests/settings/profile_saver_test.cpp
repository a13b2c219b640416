/*
 * Checks how a filled-in profile form becomes the stored school profile row. The first tests call
 * ProfileSaver::portFrom and ProfileSaver::apply directly, comparing returned values without
 * reading the table back. The ProfileSave tests go through ProfileSaver::save and read the row
 * back with ProfileStore::first. Most of those take a snapshot of the profile, change the row or
 * the form, then save with the old snapshot, so the order of snapshot, change and save is what
 * each one tests. Clock::set comes before a login stamp so that the expected time is known.
 */
#include "access/login_service.h"
#include "models/database_error.h"
#include "platform/clock.h"
#include "platform/password_hasher.h"
#include "platform/time_text.h"
#include "school/profile_saver.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "temp_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One row of the port table: the text as typed, in UTF-8, and the number that must come out of it.
struct PortCase {
    const char* typed;
    qint64 stored;
};

class Port : public ::testing::TestWithParam<PortCase> {};

TEST_P(Port, IsAWholeNumberOr587)
{
    EXPECT_EQ(ProfileSaver::portFrom(QString::fromUtf8(GetParam().typed)), GetParam().stored) << GetParam().typed;
}

// Outer whitespace is ignored, so " 2525 " gives 2525, but what remains must be a whole number
// from end to end. "25a", "5 87" and "2525.0" therefore fall back to 587 instead of yielding their
// leading digits. The twenty-digit entry is all digits but too large for a qint64, so it falls
// back as well.
INSTANTIATE_TEST_SUITE_P(Table, Port,
                         ::testing::Values(PortCase{" 2525 ", 2525}, PortCase{"465", 465}, PortCase{"\t25\n", 25},
                                           PortCase{"", 587}, PortCase{"   ", 587}, PortCase{"abc", 587},
                                           PortCase{"25a", 587}, PortCase{"5 87", 587}, PortCase{"2525.0", 587},
                                           PortCase{"99999999999999999999", 587}));

// The fields set here carry outer whitespace, so a missed trim shows up in the comparison. The
// address also has a line break in the middle, which must survive. appPassword stays unset, which
// means no new password.
ProfileForm filledForm()
{
    ProfileForm form;
    form.schoolName = QStringLiteral("  Mlimani Primary School ");
    form.address = QStringLiteral("\nP.O. Box 12\nArusha  \n");
    form.phone = QStringLiteral(" 0700 111222 ");
    form.examTitle = QStringLiteral(" MIDTERM EXAMINATION ");
    form.examYear = QStringLiteral(" 2027 ");
    form.backupEmail = QStringLiteral(" office@mlimani.example ");
    form.smtpServer = QStringLiteral(" smtp.mlimani.example ");
    form.smtpPort = QStringLiteral(" 2525 ");
    form.smtpUser = QStringLiteral(" office@mlimani.example ");
    form.smtpPassword = QStringLiteral(" pass word ");
    return form;
}

TEST(ProfileApply, TrimsEveryTextButTheSmtpPassword)
{
    // The id and the two timestamps have no field in filledForm, so apply has to carry them over
    // from the loaded record.
    SchoolProfile loaded;
    loaded.id = 4;
    loaded.last_backup_date = QStringLiteral("2026-03-01T10:00:00.000");
    loaded.last_login_at = QStringLiteral("2026-03-02T11:00:00.000");
    const SchoolProfile p = ProfileSaver::apply(loaded, filledForm());
    EXPECT_EQ(p.id, std::optional<qint64>(4));
    EXPECT_EQ(p.school_name, QStringLiteral("Mlimani Primary School"));
    EXPECT_EQ(p.address, QStringLiteral("P.O. Box 12\nArusha"));
    EXPECT_EQ(p.phone, QStringLiteral("0700 111222"));
    EXPECT_EQ(p.exam_title, QStringLiteral("MIDTERM EXAMINATION"));
    EXPECT_EQ(p.exam_year, QStringLiteral("2027"));
    EXPECT_EQ(p.backup_email, QStringLiteral("office@mlimani.example"));
    EXPECT_EQ(p.smtp_server, QStringLiteral("smtp.mlimani.example"));
    EXPECT_EQ(p.smtp_port, 2525);
    EXPECT_EQ(p.smtp_user, QStringLiteral("office@mlimani.example"));
    EXPECT_EQ(p.smtp_password, QStringLiteral(" pass word "));
    EXPECT_EQ(p.app_password, QString());
    EXPECT_EQ(p.last_backup_date, loaded.last_backup_date);
    EXPECT_EQ(p.last_login_at, loaded.last_login_at);
}

TEST(ProfileApply, NewAppPasswordBecomesItsHashEvenWhenItLooksLikeOne)
{
    // The second text has the shape of a finished hash. If apply stored such input unchanged, the
    // typed text would become the stored value itself, so the result must differ from it and still
    // match it as a password.
    for (const QString& typed :
         {QStringLiteral(" new secret "), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$abc")}) {
        ProfileForm form;
        form.appPassword = typed;
        const SchoolProfile p = ProfileSaver::apply(std::nullopt, form);
        EXPECT_TRUE(PasswordHasher::isHash(p.app_password)) << typed.toStdString();
        EXPECT_NE(p.app_password, typed);
        EXPECT_TRUE(PasswordHasher::matches(typed, p.app_password)) << "typed text, spaces included";
        EXPECT_FALSE(p.id.has_value());
    }
}

// GoogleTest builds a new fixture object for each test, so each one gets its own TempDatabase.
// Tests that dereference ProfileStore::first() straight away rely on a profile row being there
// from the start; those that need none call emptyTable first.
class ProfileSave : public ::testing::Test {
protected:
    // The row count tells an update from an insert: a save that wrongly inserted would leave two
    // rows.
    static int rows()
    {
        return RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toInt();
    }
    static void emptyTable() { RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile")); }
    TempDatabase m_temp;
};

TEST_F(ProfileSave, EmptyTableGetsOneRowWithDefaultPortAndNoPassword)
{
    emptyTable();
    ProfileForm form;
    form.schoolName = QStringLiteral("Mlimani ");
    const SchoolProfile saved = ProfileSaver::save(std::nullopt, form);
    EXPECT_EQ(rows(), 1);
    // ASSERT ends the test here, so the optionals are not dereferenced further down when they are
    // empty.
    ASSERT_TRUE(saved.id.has_value());
    const auto stored = ProfileStore::first();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, saved.id);
    EXPECT_EQ(stored->school_name, QStringLiteral("Mlimani"));
    EXPECT_EQ(stored->smtp_port, 587);
    EXPECT_EQ(stored->app_password, QString());
    EXPECT_EQ(stored->last_backup_date, QString());
    EXPECT_EQ(stored->last_login_at, QString());

    // The returned record carries the new id, so the next save updates that row.
    form.schoolName = QStringLiteral("Mlimani Primary");
    ProfileSaver::save(saved, form);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("Mlimani Primary"));
}

TEST_F(ProfileSave, RowThatAppearedSinceTheTabOpenedIsUpdatedNotDoubled)
{
    emptyTable();
    // Must be read before the login below, so that save receives an empty snapshot although a row
    // exists by then.
    const std::optional<SchoolProfile> loaded = ProfileStore::first();  // none
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(8, 30)));
    LoginService::saveLoginTimestamp();  // a login inserts the row meanwhile
    ProfileForm form;
    form.schoolName = QStringLiteral("Mlimani");
    ProfileSaver::save(loaded, form);
    EXPECT_EQ(rows(), 1);
    const auto stored = ProfileStore::first();
    EXPECT_EQ(stored->school_name, QStringLiteral("Mlimani"));
    // The login time was never in the snapshot, so it survives only if save takes it from the
    // current row.
    EXPECT_EQ(stored->last_login_at, TimeText::iso(QDateTime(QDate(2026, 5, 4), QTime(8, 30))));
}

TEST_F(ProfileSave, RowReplacedSinceTheTabOpenedGetsTheSave)
{
    const SchoolProfile loaded = *ProfileStore::first();
    // A restored file may hold its profile under another id.
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET id = id + 10"));
    ProfileForm form = ProfileForm::fromProfile(loaded);
    form.phone = QStringLiteral("0755 000111");
    // The snapshot's id no longer matches a row: if it was 1, the row is now 11. Updating by the
    // old id would change nothing, so save must find the current row and return its id.
    const SchoolProfile saved = ProfileSaver::save(loaded, form);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(saved.id, std::optional<qint64>(*loaded.id + 10));
    EXPECT_EQ(ProfileStore::first()->phone, QStringLiteral("0755 000111"));
}

TEST_F(ProfileSave, BackupAndLoginStampedWhileTheTabWasOpenStay)
{
    // Taken before both stamps, so it holds outdated times. Writing it back whole would undo the
    // backup and login times set below.
    const SchoolProfile loaded = *ProfileStore::first();
    const QString backupTime = QStringLiteral("2026-06-01T07:45:10.250");
    ProfileStore::saveLastBackupDate(*loaded.id, backupTime);
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(7, 46)));
    LoginService::saveLoginTimestamp();

    ProfileSaver::save(loaded, ProfileForm::fromProfile(loaded));
    const auto stored = ProfileStore::first();
    EXPECT_EQ(stored->last_backup_date, backupTime);
    EXPECT_EQ(stored->last_login_at, TimeText::iso(QDateTime(QDate(2026, 6, 1), QTime(7, 46))));
}

TEST_F(ProfileSave, EmptyAppPasswordKeepsTheStoredOneAndANewOneReplacesIt)
{
    LoginService::updateAppPassword(QStringLiteral("old-secret"));
    // Read after the password is set, so that the snapshot holds the hash that the empty field
    // must preserve.
    const SchoolProfile loaded = *ProfileStore::first();
    const QString storedHash = loaded.app_password;

    ProfileForm form = ProfileForm::fromProfile(loaded);
    EXPECT_EQ(form.appPassword, QString());  // the field always starts empty
    SchoolProfile saved = ProfileSaver::save(loaded, form);
    EXPECT_EQ(ProfileStore::first()->app_password, storedHash);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("old-secret")));

    // The trailing space is part of the password: the checks below accept it with the space and
    // refuse it without.
    form.appPassword = QStringLiteral("new-secret ");
    ProfileSaver::save(saved, form);
    EXPECT_NE(ProfileStore::first()->app_password, storedHash);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("new-secret ")));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("new-secret")));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("old-secret")));
}

TEST_F(ProfileSave, FailedWriteLeavesTheRowAsItWas)
{
    const SchoolProfile loaded = *ProfileStore::first();
    // The trigger aborts any UPDATE on the table, which makes the write fail inside SQLite itself.
    // Reads do not fire it, so the row can still be compared afterwards.
    RecordsFile::connection().exec(QStringLiteral(
        "CREATE TRIGGER refuse_profile BEFORE UPDATE ON school_profile BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ProfileForm form = ProfileForm::fromProfile(loaded);
    form.schoolName = QStringLiteral("Changed");
    EXPECT_THROW(ProfileSaver::save(loaded, form), DatabaseError);
    EXPECT_EQ(ProfileStore::first()->school_name, loaded.school_name);
}

}  // namespace
