/*
 * Checks LoginService from below the screens: logging in, changing the app password, and the
 * wording for the days that remain. The fixture tests store their passwords first, through the
 * service, plain SQL or AppSettings, then call the service and compare both the text it returns
 * and what the profile then holds. An empty returned text stands for success in login and
 * changePassword alike. The wording test passes in its day counts, so it needs neither the fixture
 * nor a stored login.
 */
#include "login_fixture.h"

#include "access/login_service.h"
#include "platform/clock.h"
#include "store/profile_store.h"
#include "store/records_file.h"

namespace {

const QString kEnter = QStringLiteral("Enter the app password");
const QString kIncorrect = QStringLiteral("Incorrect password. Try the App Password or SMTP Password.");

TEST_F(LoginFixture, loginTrimsTheEntryAndStoresTheTimeOnlyWhenAccepted)
{
    // The space inside the password lets the cases tell trimming the ends from touching the
    // middle: "  chalk board \t" is accepted, "chalk  board" with two inner spaces is not.
    LoginService::updateAppPassword(QStringLiteral("chalk board"));
    // The clock is set by hand so that the stored stamp can be compared to the millisecond.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(8, 30)));
    struct Case {
        const char* typed;
        bool accepted;
        QString error;
    };
    const Case cases[] = {
        {"", false, kEnter},
        {"   \t ", false, kEnter},
        {"chalk", false, kIncorrect},
        {"chalk  board", false, kIncorrect},
        {"Chalk board", false, kIncorrect},
        {"  chalk board \t", true, QString()},
        {"chalk board", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Two accepted rows follow each other under the same clock time. Without clearing, the
        // second would find the first one's stamp and pass even if its own login stored nothing.
        LoginService::clearLoginTimestamp();
        const auto result = LoginService::login(QString::fromUtf8(c.typed));
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(storedLogin(), c.accepted ? QStringLiteral("2026-05-04T08:30:00.000") : QString());
    }
}

struct ChangeCase {
    // The lambda at the end of the suite makes this the suffix of the test's name, so it must be
    // unique and hold only letters and digits.
    const char* name;
    const char* current;
    const char* fresh;
    const char* confirmation;
    const char* error;  // '' when the change goes through
};

class ChangePasswordOrder : public LoginFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePasswordOrder, testsInTheDialogsOrder)
{
    const ChangeCase c = GetParam();
    LoginService::updateAppPassword(QStringLiteral("current pass"));
    // Three different secrets are now in place, so a case can show which of them is taken as the
    // current password. The UPDATE adds no row: it relies on the profile row being there already.
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET smtp_password = 'mail pass'"));
    AppSettings::setRecoveryCode(QStringLiteral("rescue"));
    const QString before = ProfileStore::first()->app_password;

    EXPECT_EQ(LoginService::changePassword(QString::fromUtf8(c.current), QString::fromUtf8(c.fresh),
                                           QString::fromUtf8(c.confirmation)),
              QString::fromUtf8(c.error));
    const QString after = ProfileStore::first()->app_password;
    // Looks at the first character: an empty text begins with its terminating zero, which marks a
    // change that should go through.
    if (*c.error) {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("current pass")));
    } else {
        EXPECT_NE(after, before);
        EXPECT_TRUE(LoginService::checkPassword(QString::fromUtf8(c.fresh)));
        EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("current pass")));
    }
}

// Rows with more than one fault fix which is reported first. "wrong", "", "x" has a wrong current
// password, an empty new one and a mismatch, yet gives "Fill all fields"; with all three filled,
// "wrong" is reported before the mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangePasswordOrder,
    ::testing::Values(ChangeCase{"allEmpty", "", "", "", "Fill all fields"},
                      ChangeCase{"confirmationEmpty", "current pass", "new", "", "Fill all fields"},
                      ChangeCase{"emptyBeatsWrongCurrent", "wrong", "", "x", "Fill all fields"},
                      ChangeCase{"wrongCurrentBeatsMismatch", "wrong", "new one", "new two",
                                 "Current password is incorrect"},
                      ChangeCase{"currentIsNotTrimmed", " current pass", "new", "new", "Current password is incorrect"},
                      ChangeCase{"mismatch", "current pass", "new one", "new two", "Passwords do not match"},
                      ChangeCase{"mismatchBySpace", "current pass", "new", "new ", "Passwords do not match"},
                      ChangeCase{"byAppPassword", "current pass", "next pass", "next pass", ""},
                      ChangeCase{"bySmtpPassword", "mail pass", "next pass", "next pass", ""},
                      ChangeCase{"byRecoveryCode", "rescue", "next pass", "next pass", ""},
                      ChangeCase{"oneCharacter", "current pass", "x", "x", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, aNewPasswordWithSpacesIsKeptButTheTrimmedLoginMissesIt)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET smtp_password = 'mail pass'"));
    AppSettings::setRecoveryCode(QStringLiteral("rescue"));
    // No app password has been set here, so the recovery code stands in as the current one. ASSERT
    // ends the test if the change fails, as the checks below depend on it.
    ASSERT_EQ(
        LoginService::changePassword(QStringLiteral("rescue"), QStringLiteral(" spaced "), QStringLiteral(" spaced ")),
        QString());
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral(" spaced ")));
    // login trims the entry to "spaced", which differs from the stored " spaced ", while
    // checkPassword compares the text as given. The mail password and the recovery code remain as
    // ways in.
    EXPECT_FALSE(LoginService::login(QStringLiteral(" spaced ")).accepted);
    EXPECT_TRUE(LoginService::login(QStringLiteral("mail pass")).accepted);
    EXPECT_TRUE(LoginService::login(QStringLiteral("rescue")).accepted);
}

TEST(LoginTexts, bannerAndDaysLine)
{
    struct Case {
        int days;
        const char* banner;
        const char* line;
        bool isShort;
    };
    // The rows sit around the edges: 0 has a banner of its own but still reads "0 days", 1 is the
    // only singular, and isShort turns from true to false between 5 and 6.
    const Case cases[] = {
        {0, "Session expired \u2014 login to continue", "0 days", true},
        {1, "Login required: 1 day remaining", "1 day", true},
        {2, "Login required: 2 days remaining", "2 days", true},
        {5, "Login required: 5 days remaining", "5 days", true},
        {6, "Login required: 6 days remaining", "6 days", false},
        {12, "Login required: 12 days remaining", "12 days", false},
        {30, "Login required: 30 days remaining", "30 days", false},
        {32, "Login required: 32 days remaining", "32 days", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(LoginService::bannerText(c.days), QString::fromUtf8(c.banner));
        EXPECT_EQ(LoginService::daysText(c.days), QString::fromUtf8(c.line));
        EXPECT_EQ(LoginService::isShort(c.days), c.isShort);
    }
}

}  // namespace
