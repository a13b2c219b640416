/*
 * Checks how LoginService decides what the login screen may offer, and that a first password can
 * be chosen just once. entry() judges the records and the settings: nothing stored means
 * FirstPassword, an app or SMTP password means Password, and other traces of use mean
 * RecoveryCodeOnly. chooseFirstPassword makes its own check, so a window or a second program
 * holding an outdated offer is refused. The tests build a state, ask for the entry, try to choose
 * or log in, then compare the stored password and login stamp; the last one races two processes.
 */
#include "login_fixture.h"

#include "access/login_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "platform/clock.h"
#include "pupils/student_service.h"
#include "school/promotion_service.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "test_school.h"

#include <QProcess>
#include <functional>

// Who may choose the first app password: only a new installation, decided by the login
// service from the records and the installation's settings, and only once.
namespace {

// Reads the column itself, so a test can tell a hash, a plain text and an empty value apart.
QString storedAppPassword()
{
    return RecordsFile::connection().scalar(QStringLiteral("SELECT app_password FROM school_profile")).toString();
}

TEST_F(LoginFixture, aNewInstallationChoosesItsPasswordOnceAndIsLoggedIn)
{
    // A fixed time lets the login stamp be compared exactly further down.
    Clock::set(QDateTime(QDate(2026, 1, 12), QTime(7, 45)));
    EXPECT_EQ(LoginService::entry(), LoginService::Entry::FirstPassword);
    EXPECT_EQ(LoginService::entryNote(LoginService::Entry::FirstPassword), QString());

    struct Refusal {
        const char* password;
        const char* confirmation;
        const char* error;
    };
    // The checks have an order. "chalk board" with an empty confirmation also differs, yet the
    // error is about the empty field. The cases with a space or tab at an end use two equal texts,
    // so they get past the comparison and fail on the whitespace alone.
    const Refusal refusals[] = {
        {"", "", "Fill both fields"},
        {"chalk board", "", "Fill both fields"},
        {"", "chalk board", "Fill both fields"},
        {"chalk board", "chalk bored", "Passwords do not match"},
        {" chalk board", " chalk board",
         "The password may not start or end with a space: the login leaves such spaces out, so it could never be "
         "typed."},
        {"chalk board\t", "chalk board\t",
         "The password may not start or end with a space: the login leaves such spaces out, so it could never be "
         "typed."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.error);
        const auto result =
            LoginService::chooseFirstPassword(QString::fromUtf8(r.password), QString::fromUtf8(r.confirmation));
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.error, QString::fromUtf8(r.error));
        // Neither a password nor a login stamp may remain after a refusal. The installation
        // thereby stays new, and the next attempt starts from the same state.
        EXPECT_EQ(storedAppPassword(), QString());
        EXPECT_EQ(storedLogin(), QString());
    }

    const auto chosen = LoginService::chooseFirstPassword(QStringLiteral("chalk board"), QStringLiteral("chalk board"));
    EXPECT_TRUE(chosen.accepted);
    EXPECT_TRUE(storedAppPassword().startsWith(QStringLiteral("$argon2id$"))) << storedAppPassword().toStdString();
    // Choosing the password also logs in, with no separate call to login().
    EXPECT_EQ(storedLogin(), QStringLiteral("2026-01-12T07:45:00.000"));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("chalk board")));
    EXPECT_EQ(LoginService::entry(), LoginService::Entry::Password);

    // A second offer, from a window still showing it, changes nothing.
    const QString hash = storedAppPassword();
    // This entry is valid in itself, so the refusal can come only from the password that already
    // exists.
    const auto again = LoginService::chooseFirstPassword(QStringLiteral("other"), QStringLiteral("other"));
    EXPECT_FALSE(again.accepted);
    EXPECT_EQ(again.error, QStringLiteral("A password was set meanwhile (in another window, or a recovery code from a "
                                          "terminal). Log in with it."));
    EXPECT_EQ(storedAppPassword(), hash);
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("other")));
}

// Each of these records is not a new installation: the offer is refused below the
// screen, whatever a window shows, and nothing is stored.
struct NotNew {
    const char* name;
    // A function and not ready data, because the records have to be made inside the running test,
    // after the fixture has set up its database.
    std::function<void()> make;
    LoginService::Entry entry;
};

// gtest finds this by its name and argument type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const NotNew& records, std::ostream* out) { *out << records.name; }

class NotANewInstallation : public LoginFixture, public ::testing::WithParamInterface<NotNew> {};

TEST_P(NotANewInstallation, refusesTheFirstPassword)
{
    GetParam().make();
    // Taken after make(), since some cases store a password of their own. The refusal has to leave
    // that value as it was, whether empty, plain or hashed.
    const QString before = storedAppPassword();
    EXPECT_EQ(LoginService::entry(), GetParam().entry);
    const auto result = LoginService::chooseFirstPassword(QStringLiteral("intruder"), QStringLiteral("intruder"));
    EXPECT_FALSE(result.accepted);
    // The wording differs between the cases, so it is enough here that some reason is given.
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(storedAppPassword(), before);
    // None of the cases logs in, so a stamp here could only come from the refused call.
    EXPECT_EQ(storedLogin(), QString());
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("intruder")));
}

// The class is added first because the pupil refers to it by name. As it is the sole class, it is
// also the last one, which the promotion case below relies on.
void onePupil()
{
    TestSchool school;
    school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
    school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
}

// The first cases leave traces of use but no password, so the recovery code is the one way in. A
// recovery code alone, kept outside the database, also ends the offer. The last cases hold a
// secret that checkPassword accepts, so the ordinary password screen applies.
INSTANTIATE_TEST_SUITE_P(
    Records, NotANewInstallation,
    ::testing::Values(
        NotNew{"aPupil", onePupil, LoginService::Entry::RecoveryCodeOnly},
        NotNew{"onlyAFormerPupil",
               [] {
                   onePupil();
                   PromotionService::promote(PromotionService::buildPlan());  // the last class leaves school
                   SqliteConnection& db = RecordsFile::connection();
                   // Makes sure the state is the intended one: no current pupil, so a decision
                   // resting on the students table alone would take these records for a new
                   // installation. A failing ASSERT leaves just this lambda, and the test then
                   // goes on with the failure recorded.
                   ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM students")).toLongLong(), 0);
                   ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM former_students")).toLongLong(), 1);
               },
               LoginService::Entry::RecoveryCodeOnly},
        NotNew{"onlyAClosedExam",
               [] {
                   TestSchool school;
                   const qint64 classId = school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
                   const StudentRecord pupil =
                       school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
                   // Marks need a class and a pupil, and closing follows the marks. The pupils are
                   // deleted last, so that the closed exam is what remains of them.
                   MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("40")}}});
                   ExamService::closeExam(classId);
                   StudentService::deleteAllPupils();
               },
               LoginService::Entry::RecoveryCodeOnly},
        NotNew{"aRecoveryCode", [] { AppSettings::setRecoveryCode(QStringLiteral("rescue")); },
               LoginService::Entry::RecoveryCodeOnly},
        NotNew{"anSmtpPassword",
               [] {
                   // An SMTP password is accepted at login too, so with one stored there is
                   // already a way in, even without an app password.
                   RecordsFile::connection().execute(
                       QStringLiteral("UPDATE school_profile SET smtp_password = 'mail key'"));
               },
               LoginService::Entry::Password},
        NotNew{"anAppPassword", [] { LoginService::updateAppPassword(QStringLiteral("chalk")); },
               LoginService::Entry::Password},
        NotNew{
            "aPlainAppPasswordOfAnOlderVersion",
            [] { RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET app_password = 'old'")); },
            LoginService::Entry::Password}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, recordsWithPupilsButNoPasswordSayOnlyTheRecoveryCodeLogsIn)
{
    onePupil();
    const QString command = LoginService::recoveryCodeCommand();
    // Just the end is compared, because the part before the program name depends on where it is
    // installed.
    EXPECT_TRUE(command.endsWith(QStringLiteral("kalvo-admin set-recovery-code"))) << command.toStdString();

    // No code yet: nothing can log in, and the note gives the command that sets one.
    const QString note = LoginService::entryNote(LoginService::Entry::RecoveryCodeOnly);
    EXPECT_TRUE(note.startsWith(QStringLiteral("No app password is set for these records, and this computer has no "
                                               "recovery code, so nothing can log in yet.")))
        << note.toStdString();
    // The command stands on a line of its own, so that it can be copied whole.
    EXPECT_TRUE(note.contains(QLatin1Char('\n') + command + QLatin1Char('\n'))) << note.toStdString();
    const auto refused = LoginService::login(QStringLiteral("anything"));
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.error, QStringLiteral("Nothing can log in yet: no app password is set and no recovery code. Set "
                                            "a recovery code in a terminal with: ") +
                                 command);

    // The entry kind stays RecoveryCodeOnly, but note and error have to change: both also depend
    // on whether a code exists.
    AppSettings::setRecoveryCode(QStringLiteral("Mlimani Rescue 4"));
    EXPECT_EQ(LoginService::entryNote(LoginService::Entry::RecoveryCodeOnly),
              QStringLiteral("No app password is set for these records yet. Log in with this computer's recovery "
                             "code, then choose the app password in Setup \u2192 School Profile."));
    EXPECT_EQ(LoginService::login(QStringLiteral("anything")).error,
              QStringLiteral("That is not the recovery code. No app password is set yet, so only the recovery code "
                             "logs in."));
    EXPECT_TRUE(LoginService::login(QStringLiteral("Mlimani Rescue 4")).accepted);

    // Once a password exists the ordinary wording is back.
    LoginService::updateAppPassword(QStringLiteral("chalk"));
    EXPECT_EQ(LoginService::login(QStringLiteral("anything")).error,
              QStringLiteral("Incorrect password. Try the App Password or SMTP Password."));
}

TEST_F(LoginFixture, theBannerCallsOnlyARunOutLoginExpired)
{
    // There is no stamp yet, so no days are left, but there is no login that could have run out
    // either.
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    EXPECT_TRUE(LoginService::isLoggedOut());  // nobody logged in yet
    EXPECT_EQ(LoginService::bannerText(LoginService::daysRemaining(), LoginService::isLoggedOut()),
              QStringLiteral("Logged out \u2014 login to continue"));

    // From 1 May to 1 June is 31 days, one more than the window. The stamp is still stored, so
    // this counts as expired and not as logged out.
    Clock::set(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    LoginService::saveLoginTimestamp();
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    EXPECT_FALSE(LoginService::isLoggedOut());
    EXPECT_EQ(LoginService::bannerText(LoginService::daysRemaining(), LoginService::isLoggedOut()),
              QStringLiteral("Session expired \u2014 login to continue"));

    // The day count is 0 before and after this call. The banner changes because of the second
    // argument, which reflects the emptied stamp.
    LoginService::clearLoginTimestamp();
    EXPECT_EQ(LoginService::bannerText(LoginService::daysRemaining(), LoginService::isLoggedOut()),
              QStringLiteral("Logged out \u2014 login to continue"));
    // The text follows from the two arguments alone; the clock and the records play no part.
    EXPECT_EQ(LoginService::bannerText(12, false), QStringLiteral("Login required: 12 days remaining"));
}

// Two programs offered the first password at the same moment: one sets it, the other
// is refused, and the stored password is the one that was set.
TEST_F(LoginFixture, twoProgramsChoosingAtOnceSetOnePassword)
{
    // Creating the file here keeps the race to the choice of password. This process then closes
    // its connection before the workers start.
    RecordsFile::connection();  // the records file exists before the workers open it
    RecordsFile::close();
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH),
                {QStringLiteral("first-password"), m_database.directory(), QStringLiteral("first pass")});
    second.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH),
                 {QStringLiteral("first-password"), m_database.directory(), QStringLiteral("second pass")});
    for (QProcess* worker : {&first, &second}) {
        // Each wait is bounded to a minute, so a worker that hangs fails the test and does not
        // block it.
        ASSERT_TRUE(worker->waitForReadyRead(60000));
        ASSERT_EQ(worker->readLine().trimmed(), QByteArray("ready"));
    }
    // Both check and write only after both are ready.
    for (QProcess* worker : {&first, &second}) {
        // A worker holds at "ready" until it reads this line. Sending it only after both have
        // reported makes it likely that their checks and writes overlap, which starting them one
        // after the other would not.
        worker->write("go\n");
        ASSERT_TRUE(worker->waitForBytesWritten(60000));
    }
    QStringList answers;
    for (QProcess* worker : {&first, &second}) {
        ASSERT_TRUE(worker->waitForFinished(60000));
        EXPECT_EQ(worker->exitCode(), 0) << worker->readAllStandardError().toStdString();
        answers << QString::fromUtf8(worker->readAllStandardOutput()).trimmed();
    }
    // Exactly one "set" and one refusal are required. Two would mean that both programs saw no
    // password and one overwrote the other's.
    EXPECT_EQ(answers.count(QStringLiteral("set")), 1) << answers.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(answers.filter(QStringLiteral("refused: A password was set meanwhile")).size(), 1)
        << answers.join(QStringLiteral(" | ")).toStdString();
    // Which worker wins is left open. The answers were collected in the order first, second, so
    // the front one belongs to the first worker, and the stored password has to be the winner's.
    const bool firstWon = answers.front() == QStringLiteral("set");
    EXPECT_EQ(LoginService::checkPassword(QStringLiteral("first pass")), firstWon);
    EXPECT_EQ(LoginService::checkPassword(QStringLiteral("second pass")), !firstWon);
}

}  // namespace
