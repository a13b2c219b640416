/*
 * Runs the kalvo-admin program as a separate process to set and check the recovery code, then asks
 * AppSettings in the test process what was stored. Both processes work on the same settings, so a
 * code set on one side shows on the other. Piped runs cover exit codes and which input lines are
 * accepted or refused; runs through a Python driver cover the prompts, the repeated entry and the
 * missing echo. Several tests also search the program's output for the code, which must not appear
 * there.
 */
#include "admin_run.h"
#include "login_fixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// kalvo-admin with this on its standard input, a pipe; what it says on both channels together.
AdminRun runPiped(const QStringList& args, const QByteArray& input = {})
{
    // Merging the channels lets the searches for a leaked code cover standard error as well as
    // standard output.
    return runAdmin(args, AdminRunOptions().withInput(input).mergingChannels());
}

// kalvo-admin on a pseudo-terminal, typing the answers at its prompts.
AdminRun runAdminOnTerminal(const QStringList& answers, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The driver gets the answers first, then "--", then the program to run with its own
    // arguments.
    QStringList driverArgs{QStringLiteral(KALVO_SOURCE_DIR "/tests/login/tty_driver.py")};
    driverArgs << answers << QStringLiteral("--") << QStringLiteral(KALVO_ADMIN_PATH) << args;
    process.start(QStringLiteral("python3"), driverArgs);
    // EXPECT rather than ASSERT, because googletest's fatal assertions can't be used in a function
    // that returns a value.
    EXPECT_TRUE(process.waitForStarted());
    EXPECT_TRUE(process.waitForFinished(90000));
    return {process.exitCode(), QString::fromUtf8(process.readAll()), {}};
}

const QStringList kSet{QStringLiteral("set-recovery-code")};
const QStringList kCheck{QStringLiteral("set-recovery-code"), QStringLiteral("--check")};

TEST_F(LoginFixture, checkTellsWhetherACodeIsSet)
{
    // Exit code 1 here means that no code is set, so this relies on the fixture starting without
    // one.
    EXPECT_EQ(runPiped(kCheck).exitCode, 1);
    AppSettings::setRecoveryCode(QStringLiteral("set by the test"));
    EXPECT_EQ(runPiped(kCheck).exitCode, 0);
}

struct PipedCase {
    const char* name;
    QByteArray input;
    int exitCode;
    const char* codeSet;  // the code that now logs in, or nullptr when none was set
};

class SetFromPipe : public LoginFixture, public ::testing::WithParamInterface<PipedCase> {};

TEST_P(SetFromPipe, readsOneLineFromStandardInput)
{
    const PipedCase c = GetParam();
    const AdminRun run = runPiped(kSet, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.out);
    // Read in the test process, so it proves that the child's change was stored and not merely
    // reported.
    EXPECT_EQ(AppSettings::hasRecoveryCode(), c.codeSet != nullptr);
    EXPECT_EQ(runPiped(kCheck).exitCode, c.codeSet ? 0 : 1);
    if (c.codeSet) {
        EXPECT_TRUE(AppSettings::matchesRecoveryCode(QString::fromUtf8(c.codeSet)));
        EXPECT_FALSE(run.out.contains(QString::fromUtf8(c.codeSet)));  // never echoed back
        EXPECT_FALSE(run.out.contains(AppSettings::recoveryCodeHash()));
        // Catches an Argon2id hash in the output even if it is not the one now stored.
        EXPECT_FALSE(run.out.contains(QStringLiteral("$argon2id$")));
    }
}

// Only the line ending is dropped: "crlf code\r\n" stores "crlf code", while " padded\n" is
// refused, not trimmed. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SetFromPipe,
    ::testing::Values(PipedCase{"lineWithNewline", "Mlimani-Rescue 9\n", 0, "Mlimani-Rescue 9"},
                      PipedCase{"windowsLineEnding", "crlf code\r\n", 0, "crlf code"},
                      PipedCase{"noLineEnd", "tail code", 0, "tail code"},
                      PipedCase{"onlyFirstLineCounts", "first line\nsecond line\n", 0, "first line"},
                      PipedCase{"nonAscii", "Shule \xc3\xa9\xe2\x82\xac\n", 0, "Shule \xc3\xa9\xe2\x82\xac"},
                      PipedCase{"nothing", "", 1, nullptr}, PipedCase{"emptyLine", "\n", 1, nullptr},
                      PipedCase{"blankLine", "   \n", 1, nullptr}, PipedCase{"leadingSpace", " padded\n", 1, nullptr},
                      PipedCase{"trailingSpace", "padded \n", 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, neverTakesTheCodeFromTheCommandLine)
{
    // A valid code is piped in too, so finding none set afterwards shows that the extra argument
    // stops the whole command.
    const AdminRun run = runPiped({QStringLiteral("set-recovery-code"), QStringLiteral("argv-code")}, "piped code\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("command line")));
    EXPECT_FALSE(AppSettings::hasRecoveryCode());
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("argv-code")));
}

TEST_F(LoginFixture, aRefusedCodeKeepsTheEarlierOne)
{
    ASSERT_EQ(runPiped(kSet, "earlier code\n").exitCode, 0);
    // The leading space gets this code refused.
    EXPECT_EQ(runPiped(kSet, " bad\n").exitCode, 1);
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("earlier code")));
    ASSERT_EQ(runPiped(kSet, "later code\n").exitCode, 0);
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("earlier code")));
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("later code")));
}

class OnTerminal : public LoginFixture {
protected:
    void SetUp() override
    {
        // The skip comes from SetUp, so googletest doesn't run the test body when python3 is
        // missing.
        LoginFixture::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is needed to drive a pseudo-terminal";
    }
};

TEST_F(OnTerminal, asksTwiceWithoutEcho)
{
    const AdminRun run = runAdminOnTerminal({QStringLiteral("Quiet Code 7"), QStringLiteral("Quiet Code 7")}, kSet);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("New recovery code:")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Repeat the recovery code:")));
    // Searching for the part without the digit also catches a partial echo.
    EXPECT_FALSE(run.out.contains(QStringLiteral("Quiet Code")));  // not echoed
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("Quiet Code 7")));
}

TEST_F(OnTerminal, differingEntriesChangeNothing)
{
    // A code is set beforehand so that the test can tell "unchanged" from "cleared".
    AppSettings::setRecoveryCode(QStringLiteral("standing code"));
    const AdminRun run = runAdminOnTerminal({QStringLiteral("one code"), QStringLiteral("other code")}, kSet);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("differ")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("one code")));
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("standing code")));
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("one code")));
}

TEST_F(OnTerminal, anEmptyCodeIsRefused)
{
    // Each null QString still reaches the driver as an empty argument of its own, giving two empty
    // answers that match; the refusal is therefore not about differing entries.
    const AdminRun run = runAdminOnTerminal({QString(), QString()}, kSet);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(AppSettings::hasRecoveryCode());
}

}  // namespace
