/*
 * Checks how LoginService turns the stored login time into the days left of a 30-day window. Tests
 * set Clock to a fixed moment, store a stamp through saveLoginTimestamp or by SQL, move the clock
 * and ask daysRemaining and isLoginExpired. The stamp is text in last_login_at of school_profile;
 * a missing row, an empty value or an unreadable one counts as no login. Order matters: the clock
 * has to be set before a stamp is saved, as the stamp takes its time from there.
 */
#include "login_fixture.h"

#include "access/login_service.h"
#include "platform/clock.h"
#include "store/records_file.h"

#include <QRegularExpression>

namespace {

// The login time every timed case starts from: 10:00 local time.
const QDateTime kLoginAt(QDate(2026, 3, 14), QTime(10, 0));

// The type is 64-bit because the products outgrow 32 bits: 30 * kDay is 2,592,000,000, above the
// 2,147,483,647 an int can hold.
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

struct ElapsedCase {
    const char* name;
    qint64 elapsedMs;  // from the stored login to now; negative for a stamp in the future
    int expectedDays;
};

class DaysAfterLogin : public LoginFixture, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(DaysAfterLogin, countsWholeDaysLeftOfTheWindow)
{
    const ElapsedCase c = GetParam();
    Clock::set(kLoginAt);
    LoginService::saveLoginTimestamp();
    Clock::set(kLoginAt.addMSecs(c.elapsedMs));
    EXPECT_EQ(LoginService::daysRemaining(), c.expectedDays);
    // Expiry has to agree with the day count: a login with 1 day left is still good, one with 0 is
    // over.
    EXPECT_EQ(LoginService::isLoginExpired(), c.expectedDays <= 0);
}

// The result is 30 minus the whole days elapsed, and not below 0. At kDay - 1 no whole day has
// passed, giving 30; at 30 * kDay - 1 there are 29, giving 1; at 31 days the result stays 0, not
// -1. Future stamps round toward zero: one and a half days ahead counts as -1 day, giving 31,
// where rounding down would give 32.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DaysAfterLogin,
    ::testing::Values(ElapsedCase{"justLoggedIn", 0, 30}, ElapsedCase{"oneMillisecondLater", 1, 30},
                      ElapsedCase{"almostOneDay", kDay - 1, 30}, ElapsedCase{"oneDay", kDay, 29},
                      ElapsedCase{"twentyNineDaysTwentyThreeHours", 29 * kDay + 23 * kHour, 1},
                      ElapsedCase{"twentyNineDaysAt0959", 29 * kDay + 23 * kHour + 59 * kMinute, 1},
                      ElapsedCase{"lastMillisecond", 30 * kDay - 1, 1}, ElapsedCase{"thirtyDays", 30 * kDay, 0},
                      ElapsedCase{"thirtyOneDays", 31 * kDay, 0}, ElapsedCase{"aYear", 365 * kDay, 0},
                      ElapsedCase{"stampOneMillisecondAhead", -1, 30},
                      ElapsedCase{"stampADayAndAHalfAhead", -(kDay + 12 * kHour), 31},
                      ElapsedCase{"stampTwoDaysAhead", -2 * kDay, 32},
                      ElapsedCase{"stampFortyDaysAhead", -40 * kDay, 70}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    // A null QVariant selects the branch that rebuilds the table. QString("") is empty but not
    // null, so it goes through the UPDATE.
    QVariant stored;
    int expectedDays;
};

class DaysFromStoredValue : public LoginFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DaysFromStoredValue, readsOnlyAValidLocalTime)
{
    const StoredCase c = GetParam();
    // "Now" is 11:00 on 14 March 2026 for each of these cases.
    Clock::set(kLoginAt.addSecs(3600));
    SqliteConnection& db = RecordsFile::connection();
    if (c.stored.isNull()) {
        // An older or damaged file whose column allows NULL.
        db.exec(QStringLiteral("DROP TABLE school_profile;"
                               "CREATE TABLE school_profile (id INTEGER PRIMARY KEY, last_login_at TEXT);"
                               "INSERT INTO school_profile (last_login_at) VALUES (NULL);"));
    } else {
        db.execute(QStringLiteral("UPDATE school_profile SET last_login_at = ?"), {c.stored});
    }
    EXPECT_EQ(LoginService::daysRemaining(), c.expectedDays);
    EXPECT_EQ(LoginService::isLoginExpired(), c.expectedDays <= 0);
}

// Values that are no valid date give 0. The others are counted up to 11:00 on 14 March: from 13
// February 10:00 that is 29 whole days, leaving 1; from 12 February 11:00 it is exactly 30,
// leaving 0 because of age. A date alone counts from midnight, so 10 March is 4 whole days back
// and leaves 26.
INSTANTIATE_TEST_SUITE_P(Values, DaysFromStoredValue,
                         ::testing::Values(StoredCase{"empty", QString(""), 0}, StoredCase{"null", QVariant(), 0},
                                           StoredCase{"notADate", QString("yesterday"), 0},
                                           StoredCase{"impossibleDate", QString("2026-02-30T10:00:00"), 0},
                                           StoredCase{"number", qint64(20260314), 0},
                                           StoredCase{"threeDigitFraction", QString("2026-03-14T10:00:00.000"), 30},
                                           StoredCase{"sixDigitFraction", QString("2026-02-13T10:00:00.123456"), 1},
                                           StoredCase{"noFraction", QString("2026-02-12T11:00:00"), 0},
                                           StoredCase{"dateOnly", QString("2026-03-10"), 26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, noProfileRowMeansNoLogin)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile"));
    EXPECT_EQ(LoginService::daysRemaining(), 0);
    EXPECT_TRUE(LoginService::isLoginExpired());
}

TEST_F(LoginFixture, aFreshDatabaseNeedsALogin)
{
    // Nothing is deleted here, unlike in the test above: this is the state a new database starts
    // in.
    EXPECT_EQ(LoginService::daysRemaining(), 0);
    EXPECT_TRUE(LoginService::isLoginExpired());
}

TEST_F(LoginFixture, loginStampIsLocalIsoTimeWithMilliseconds)
{
    // Reads the column as text, so the checks see the exact stored form and not a parsed time.
    const auto stored = [] {
        return RecordsFile::connection().scalar(QStringLiteral("SELECT last_login_at FROM school_profile")).toString();
    };
    Clock::set(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7, 123)));
    LoginService::saveLoginTimestamp();
    EXPECT_EQ(stored(), QStringLiteral("2026-03-14T09:05:07.123"));

    Clock::set(kLoginAt);
    LoginService::saveLoginTimestamp();
    // A whole second still gets its three zeros, so all stamps have the same length.
    EXPECT_EQ(stored(), QStringLiteral("2026-03-14T10:00:00.000"));
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toInt(), 1);
}

TEST_F(LoginFixture, loginStampCreatesTheProfileRowWhenThereIsNone)
{
    SqliteConnection& db = RecordsFile::connection();
    db.execute(QStringLiteral("DELETE FROM school_profile"));
    Clock::set(kLoginAt);
    LoginService::saveLoginTimestamp();
    const auto rows = db.query(QStringLiteral("SELECT * FROM school_profile"));
    // front() needs a row, so the test stops here if none was created.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("last_login_at").toString(), QStringLiteral("2026-03-14T10:00:00.000"));
    EXPECT_EQ(rows.front().value("app_password").toString(), QString());  // other columns keep their defaults
    EXPECT_EQ(LoginService::daysRemaining(), 30);
}

TEST_F(LoginFixture, logoutEmptiesTheStampAndEndsTheLogin)
{
    Clock::set(kLoginAt);
    LoginService::saveLoginTimestamp();
    // Shows that the login was valid, so the expiry seen below is caused by the logout.
    ASSERT_FALSE(LoginService::isLoginExpired());
    LoginService::clearLoginTimestamp();
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT last_login_at FROM school_profile")).toString(),
              QString(""));
    EXPECT_EQ(LoginService::daysRemaining(), 0);
    EXPECT_TRUE(LoginService::isLoginExpired());
}

TEST_F(LoginFixture, aNewLoginStartsANewWindow)
{
    Clock::set(kLoginAt);
    LoginService::saveLoginTimestamp();
    Clock::set(kLoginAt.addDays(29));
    ASSERT_EQ(LoginService::daysRemaining(), 1);
    LoginService::saveLoginTimestamp();
    EXPECT_EQ(LoginService::daysRemaining(), 30);
    // Day 58 is 29 days after the second login, leaving 1. Counted from the first login the window
    // would long be over.
    Clock::set(kLoginAt.addDays(58));
    EXPECT_EQ(LoginService::daysRemaining(), 1);
}

}  // namespace
