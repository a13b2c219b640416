/*
 * Checks which entries LoginService accepts and in what form passwords are kept. Secrets sit in
 * two places: the app and SMTP passwords in the school_profile row, the recovery code in the
 * settings file, and an entry that equals a stored one is accepted. Tests put the installation
 * into a state through the services or by direct SQL, then ask checkPassword and inspect the row
 * or the database file. The hashing cost is a process-wide switch in PasswordHasher, so a test
 * that changes it has to put it back.
 */
#include "login_fixture.h"

#include "access/login_service.h"
#include "platform/password_hasher.h"
#include "store/profile_store.h"
#include "store/records_file.h"

#include <QFile>
#include <sodium.h>

namespace {

// Hashed goes through LoginService, while Plain is written by SQL, because updateAppPassword would
// hash the text.
enum class AppPassword { None, Hashed, Plain };

// What the installation holds, and one entry to check against it.
struct SourceCase {
    const char* name;
    // This and the next three fields describe the state to build; entry is then tried against it.
    AppPassword app;
    bool smtp;
    bool recovery;
    // False removes the row after the other steps, and with it any app or SMTP password they
    // stored.
    bool profileRow;
    const char* entry;
    bool accepted;
};

constexpr const char* kAppPassword = "Teacher-Pass 7";
constexpr const char* kLegacyPassword = "legacy pass";
constexpr const char* kSmtpPassword = "smtp-Secret";
constexpr const char* kRecoveryCode = "rescue-code-42";

// Joins the fixture's set-up with gtest's parameter, so each case runs as a test of its own with
// its own SetUp and TearDown.
class CheckPasswordSources : public LoginFixture, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(CheckPasswordSources, acceptsExactlyTheStoredSecrets)
{
    const SourceCase c = GetParam();
    SqliteConnection& db = RecordsFile::connection();
    if (c.app == AppPassword::Hashed)
        LoginService::updateAppPassword(QString::fromUtf8(kAppPassword));
    // An UPDATE without WHERE is enough here, as the table holds a single profile row.
    if (c.app == AppPassword::Plain)
        db.execute(QStringLiteral("UPDATE school_profile SET app_password = ?"), {QString::fromUtf8(kLegacyPassword)});
    if (c.smtp)
        db.execute(QStringLiteral("UPDATE school_profile SET smtp_password = ?"), {QString::fromUtf8(kSmtpPassword)});
    if (c.recovery)
        AppSettings::setRecoveryCode(QString::fromUtf8(kRecoveryCode));
    // Deleting comes last because the UPDATEs above need a row to change. The recovery code is
    // untouched by it, since it lives in the settings file.
    if (!c.profileRow)
        db.execute(QStringLiteral("DELETE FROM school_profile"));

    EXPECT_EQ(LoginService::checkPassword(QString::fromUtf8(c.entry)), c.accepted);
}

using A = AppPassword;
// The rows pair each accepted secret with near misses: other letter case, a trailing space, a
// missing space, a prefix. "Teacher-Pass 7" is accepted but "Teacher-Pass 7 " is not, so the entry
// is compared as given. The SMTP password and the recovery code are accepted beside an app
// password, not just in its absence. An empty entry is refused even when nothing is set, where it
// would equal the empty stored value.
INSTANTIATE_TEST_SUITE_P(
    Sources, CheckPasswordSources,
    ::testing::Values(SourceCase{"hashedAppPassword", A::Hashed, true, true, true, kAppPassword, true},
                      SourceCase{"hashedAppPasswordOtherCase", A::Hashed, false, false, true, "teacher-pass 7", false},
                      SourceCase{"hashedAppPasswordTrailingSpace", A::Hashed, false, false, true, "Teacher-Pass 7 ",
                                 false},
                      SourceCase{"hashedAppPasswordPrefix", A::Hashed, false, false, true, "Teacher-Pass", false},
                      SourceCase{"storedHashIsNotAPassword", A::Hashed, false, false, true, "$argon2id$", false},
                      SourceCase{"legacyPlainAppPassword", A::Plain, false, false, true, kLegacyPassword, true},
                      SourceCase{"legacyPlainOtherCase", A::Plain, false, false, true, "Legacy pass", false},
                      SourceCase{"legacyPlainWithoutSpace", A::Plain, false, false, true, "legacypass", false},
                      SourceCase{"smtpPassword", A::Hashed, true, false, true, kSmtpPassword, true},
                      SourceCase{"smtpPasswordOtherCase", A::None, true, false, true, "SMTP-secret", false},
                      SourceCase{"recoveryCodeBesideEverything", A::Hashed, true, true, true, kRecoveryCode, true},
                      SourceCase{"recoveryCodeWithoutProfileRow", A::None, false, true, false, kRecoveryCode, true},
                      SourceCase{"recoveryCodeOtherCase", A::None, false, true, true, "RESCUE-CODE-42", false},
                      SourceCase{"nothingSet", A::None, false, false, true, "anything", false},
                      SourceCase{"nothingSetNoProfileRow", A::None, false, false, false, "anything", false},
                      SourceCase{"noProfileRowNoRecoveryCode", A::None, false, false, false, kAppPassword, false},
                      SourceCase{"emptyEntryEverythingSet", A::Hashed, true, true, true, "", false},
                      SourceCase{"emptyEntryNothingSet", A::None, false, false, true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every text value of the profile row, to prove that a secret is nowhere in clear.
QStringList profileTexts()
{
    QStringList texts;
    for (const Row& row : RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_profile")))
        for (const QVariant& value : row)
            texts << value.toString();
    return texts;
}

// Closing the connection first matters because SQLite can keep recent pages in a side file until
// the last connection closes. References taken from RecordsFile::connection() earlier are not to
// be used after this call; the next call to connection() opens the file again.
QByteArray databaseBytes()
{
    RecordsFile::close();
    QFile file(RecordsFile::databasePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST_F(LoginFixture, aChangedPasswordReplacesTheOldOneEverywhere)
{
    struct Start {
        const char* name;
        AppPassword app;
        const char* old;
    };
    // Both rounds run in the same database, so the second starts from what the first left and
    // overwrites the app password with plain text.
    for (const Start& start : {Start{"hashed", A::Hashed, kAppPassword}, Start{"legacy", A::Plain, kLegacyPassword}}) {
        SCOPED_TRACE(start.name);
        // Fetched anew in each round, because databaseBytes() closes the connection at the end of
        // the round before.
        SqliteConnection& db = RecordsFile::connection();
        if (start.app == A::Hashed)
            LoginService::updateAppPassword(QString::fromUtf8(start.old));
        else
            db.execute(QStringLiteral("UPDATE school_profile SET app_password = ?"), {QString::fromUtf8(start.old)});
        db.execute(QStringLiteral("UPDATE school_profile SET smtp_password = ?"), {QString::fromUtf8(kSmtpPassword)});
        // For the legacy round this is the plain text itself, for the other a hash; the stored
        // value has to differ from either.
        const QString before = ProfileStore::first()->app_password;

        // The round's name makes the two new passwords differ: "Fresh pass hashed", then "Fresh
        // pass legacy".
        const QString fresh = QStringLiteral("Fresh pass %1").arg(start.name);
        // changePassword returns an error text, so an empty string means success. ASSERT stops
        // here because the checks below mean nothing if the change was refused.
        ASSERT_EQ(LoginService::changePassword(QString::fromUtf8(start.old), fresh, fresh), QString());

        const QString stored = ProfileStore::first()->app_password;
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
        EXPECT_NE(stored, before);
        EXPECT_FALSE(LoginService::checkPassword(QString::fromUtf8(start.old)));
        EXPECT_FALSE(LoginService::login(QString::fromUtf8(start.old)).accepted);
        EXPECT_TRUE(LoginService::checkPassword(fresh));
        EXPECT_TRUE(LoginService::login(fresh).accepted);
        EXPECT_TRUE(LoginService::checkPassword(QString::fromUtf8(kSmtpPassword)));  // the SMTP one stays
        // The change has to update the existing row, not insert a second one.
        EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toInt(), 1);
        for (const QString& text : profileTexts()) {
            EXPECT_FALSE(text.contains(fresh));
            EXPECT_FALSE(text.contains(QString::fromUtf8(start.old)));
        }
        // SQLite can leave old text in the unused space of a page, where a query does not show it.
        // Searching the raw file covers that, which matters most in the legacy round, where the
        // old password had been stored in clear.
        const QByteArray file = databaseBytes();
        EXPECT_FALSE(file.contains(fresh.toUtf8()));
        EXPECT_FALSE(file.contains(QByteArray(start.old)));
    }
}

TEST_F(LoginFixture, updateAppPasswordCreatesTheProfileRowWhenThereIsNone)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile"));
    LoginService::updateAppPassword(QStringLiteral("first pass"));
    const auto profile = ProfileStore::first();
    // The optional is dereferenced below, so the test has to stop here if no row was created.
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(PasswordHasher::isHash(profile->app_password));
    EXPECT_EQ(profile->school_name, QString());
    // A row created just to hold the password still gets the usual defaults in its other columns.
    EXPECT_EQ(profile->smtp_server, SchoolProfile::kDefaultSmtpServer);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("first pass")));
}

TEST_F(LoginFixture, hashesAreSaltedAndRecognisable)
{
    const QString first = PasswordHasher::hash(QStringLiteral("same text"));
    const QString second = PasswordHasher::hash(QStringLiteral("same text"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(first, second);  // a fresh salt each time
    EXPECT_TRUE(PasswordHasher::matches(QStringLiteral("same text"), first));
    EXPECT_TRUE(PasswordHasher::matches(QStringLiteral("same text"), second));
    EXPECT_FALSE(PasswordHasher::matches(QStringLiteral("same tex"), first));
    // An empty entry does not match an empty stored value, so having no password is not the same
    // as having an empty one.
    EXPECT_FALSE(PasswordHasher::matches(QString(), QString()));
    EXPECT_FALSE(PasswordHasher::isHash(QStringLiteral("plain")));
    // Non-ASCII passwords survive the round trip.
    EXPECT_TRUE(PasswordHasher::matches(QStringLiteral("Mwalimu \u00e9\u00df\u20ac"),
                                        PasswordHasher::hash(QStringLiteral("Mwalimu \u00e9\u00df\u20ac"))));
}

// Every other test hashes at the least cost (tests/common/test_main.cpp); this one
// hashes and verifies at the cost a school's passwords get, and checks that the
// program, which never takes the cheap cost, refuses a hash of any cost below it:
// one made by a test, or written in by hand, is no way in.
class RealCostHashes : public LoginFixture {
protected:
    // The base fixture is set up first and the cost switched after it; TearDown undoes the two in
    // reverse. The switch is static, so leaving it off would make later tests in this process hash
    // at the full cost.
    void SetUp() override
    {
        LoginFixture::SetUp();
        PasswordHasher::useCheapCostInTests(false);
    }
    void TearDown() override
    {
        PasswordHasher::useCheapCostInTests(true);
        LoginFixture::TearDown();
    }
};

// libsodium's own form of a hash of `text` at `passes` over `memoryKiB`.
QString hashAtCost(const QString& text, unsigned long long passes, size_t memoryKiB)
{
    const QByteArray bytes = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The memory limit is given in bytes, hence the factor of 1024: 32 * 1024 KiB becomes
    // 33,554,432 bytes. The result is a zero-terminated ASCII string that carries its own cost and
    // salt.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), passes,
                          memoryKiB * 1024) != 0)
        return {};
    return QString::fromLatin1(out);
}

TEST_F(RealCostHashes, areMadeAtTwoPassesOver64MiBAndCheaperOnesOpenNothing)
{
    const QString entry = QStringLiteral("Mwalimu \u00e9\u00df\u20ac");
    const QString real = PasswordHasher::hash(entry);
    // The m field counts KiB, so 65536 is 64 MiB, and t is the number of passes.
    EXPECT_TRUE(real.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << real.toStdString();
    EXPECT_TRUE(PasswordHasher::matches(entry, real));
    EXPECT_FALSE(PasswordHasher::matches(QStringLiteral("Mwalimu e\u00df\u20ac"), real));

    // Stores the finished hash as it is, so checkPassword has to verify exactly this string.
    ProfileStore::saveAppPasswordHash(real);
    EXPECT_TRUE(LoginService::checkPassword(entry));

    // The test programs' cost, and costs between it and the real one.
    PasswordHasher::useCheapCostInTests(true);
    // Made while the cheap cost is in force and kept for the first row of the table below.
    const QString cheap = PasswordHasher::hash(entry);
    EXPECT_TRUE(cheap.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << cheap.toStdString();
    EXPECT_TRUE(PasswordHasher::matches(entry, cheap));
    EXPECT_TRUE(PasswordHasher::matches(entry, real)) << "the tests take hashes of the real cost too";
    PasswordHasher::useCheapCostInTests(false);
    struct Cost {
        unsigned long long passes;
        size_t memoryKiB;
        bool opens;
    };
    // Both numbers have to reach the real cost. One pass over 64 MiB fails on the passes and two
    // passes over 32 MiB fail on the memory, while three passes over 64 MiB exceed the minimum and
    // are accepted.
    const Cost costs[] = {
        {1, 8, false}, {1, 64 * 1024, false}, {2, 32 * 1024, false}, {2, 64 * 1024, true}, {3, 64 * 1024, true}};
    for (const Cost& cost : costs) {
        // The first and fourth rows reuse the hashes PasswordHasher made itself; the others come
        // straight from libsodium. For {2, 32 * 1024} the memory is not 8 and not 65536, so
        // hashAtCost is called.
        const QString stored = cost.memoryKiB == 8 ? cheap
                               : cost.passes == 2 && cost.memoryKiB == 64 * 1024
                                   ? real
                                   : hashAtCost(entry, cost.passes, cost.memoryKiB);
        SCOPED_TRACE(stored.toStdString());
        // A cheap hash is still recognised as a hash. The refusal that follows is thus due to its
        // cost and not to its form.
        ASSERT_TRUE(PasswordHasher::isHash(stored));
        EXPECT_EQ(PasswordHasher::matches(entry, stored), cost.opens);
        // Replaces the hash of the round before, so the login check depends on this row's cost
        // alone.
        ProfileStore::saveAppPasswordHash(stored);
        EXPECT_EQ(LoginService::checkPassword(entry), cost.opens);
    }

    // A recovery code set while the cheap cost was in force opens nothing either.
    PasswordHasher::useCheapCostInTests(true);
    // The app password stored by the last round is still there but differs from this code, so the
    // result comes from the recovery code.
    AppSettings::setRecoveryCode(QStringLiteral("rescue-code-42"));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("rescue-code-42")));
    PasswordHasher::useCheapCostInTests(false);
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("rescue-code-42")));
}

// saveProfile's app_password rule: '' keeps the stored value, a hash read back is
// written unchanged, any other text is a new password and is hashed.
TEST_F(LoginFixture, saveProfileStoresOnlyHashesOfNewPasswords)
{
    LoginService::updateAppPassword(QStringLiteral("kept pass"));
    const QString storedHash = ProfileStore::first()->app_password;

    // A copy that is saved again and again below with one field changed at a time.
    SchoolProfile profile = *ProfileStore::first();
    profile.school_name = QStringLiteral("Mlimani Primary");
    ProfileStore::save(profile);  // the value just read goes back unchanged
    EXPECT_EQ(ProfileStore::first()->app_password, storedHash);
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("Mlimani Primary"));

    profile.app_password = QString();  // the form's empty field keeps the password
    ProfileStore::save(profile);
    EXPECT_EQ(ProfileStore::first()->app_password, storedHash);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("kept pass")));

    // The spaces at both ends are part of the password here, so the trimmed form has to fail
    // below.
    profile.app_password = QStringLiteral(" new pass ");
    ProfileStore::save(profile);
    const QString newHash = ProfileStore::first()->app_password;
    EXPECT_TRUE(PasswordHasher::isHash(newHash));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("kept pass")));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral(" new pass ")));  // stored as typed, spaces too
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("new pass")));

    // A plain password from an earlier version is hashed when the profile is saved.
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET app_password = 'old plain'"));
    // The text read back is no hash, so the save treats it as a new password although nobody typed
    // one.
    ProfileStore::save(*ProfileStore::first());
    EXPECT_TRUE(PasswordHasher::isHash(ProfileStore::first()->app_password));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("old plain")));
}

TEST_F(LoginFixture, saveProfileWithoutRowAndWithoutPasswordLeavesNone)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile"));
    SchoolProfile profile;
    profile.school_name = QStringLiteral("Kilima School");
    // With no row there is no earlier password to keep. The empty field has to stay empty and not
    // become the hash of an empty text.
    ProfileStore::save(profile);
    EXPECT_EQ(ProfileStore::first()->app_password, QString());
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("anything")));
}

}  // namespace
