/*
 * Exercises AppSettings against a real configuration file: the tests write through the setters,
 * then read back both through the getters and from the bytes on disk. The recovery code is the
 * main subject. It has to match exactly, be kept as an argon2id hash and be closed to other users.
 * The calls are static, so what one step leaves for the next is the file that filePath() names.
 */
#include "login_fixture.h"

#include "platform/password_hasher.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// A file that cannot be opened gives empty bytes, on which a check for absent text would pass.
// Callers therefore also look for the hash prefix, which has to be present.
QByteArray configBytes()
{
    QFile file(AppSettings::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(LoginFixture, configurationLivesInTheUsersConfigFolder)
{
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/KALVO/kalvo.conf");
    EXPECT_EQ(AppSettings::filePath(), expected);
    EXPECT_EQ(QFileInfo(AppSettings::filePath()).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

TEST_F(LoginFixture, recoveryCodeIsStoredOnlyAsAHashReadableByItsOwner)
{
    EXPECT_FALSE(AppSettings::hasRecoveryCode());
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("Kalvo Rescue 2026")));

    AppSettings::setRecoveryCode(QStringLiteral("Kalvo Rescue 2026"));
    EXPECT_TRUE(AppSettings::hasRecoveryCode());
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("Kalvo Rescue 2026")));
    // One trailing space makes a different code: the comparison does not trim its input.
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("Kalvo Rescue 2026 ")));
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QString()));

    const QByteArray bytes = configBytes();
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    EXPECT_FALSE(bytes.contains("Kalvo Rescue"));
    EXPECT_FALSE(bytes.contains("Rescue"));

    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto filePermissions = QFile::permissions(AppSettings::filePath());
    EXPECT_EQ(filePermissions & owner, owner);
    // The masked result has to be empty, so mode 0600 passes while 0640 fails on ReadGroup.
    EXPECT_EQ(filePermissions & others, QFileDevice::Permissions());
    const auto folderPermissions = QFile::permissions(QFileInfo(AppSettings::filePath()).absolutePath());
    EXPECT_EQ(folderPermissions & others, QFileDevice::Permissions());
}

TEST_F(LoginFixture, aNewRecoveryCodeReplacesTheOld)
{
    AppSettings::setRecoveryCode(QStringLiteral("first code"));
    AppSettings::setRecoveryCode(QStringLiteral("second code"));
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("first code")));
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("second code")));
    // A single prefix in the whole file shows that the second call overwrote the first hash.
    EXPECT_EQ(configBytes().count("$argon2id$"), 1);
}

TEST_F(LoginFixture, refusesCodesThatCouldNeverBeTypedAtLogin)
{
    AppSettings::setRecoveryCode(QStringLiteral("kept code"));
    for (const char* code : {"", " ", "\t\n", " leading", "trailing ", "\tboth "}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(AppSettings::setRecoveryCode(QString::fromUtf8(code)), std::invalid_argument);
    }
    // The refused calls must leave the earlier code in force, so a code has to be checked before
    // anything is written.
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("kept code")));
    AppSettings::setRecoveryCode(QStringLiteral("inner spaces are fine"));
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("inner spaces are fine")));
}

TEST_F(LoginFixture, aPlainValueWrittenIntoTheFileByHandIsNoCode)
{
    {
        // No setter has run yet, so the folder may not exist.
        QDir().mkpath(QFileInfo(AppSettings::filePath()).absolutePath());
        // QSettings writes pending changes when it is destroyed. The inner scope ends before
        // AppSettings reads the file.
        QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("login/recovery_code_hash"), QStringLiteral("plaincode"));
    }
    EXPECT_FALSE(AppSettings::hasRecoveryCode());
    EXPECT_FALSE(AppSettings::matchesRecoveryCode(QStringLiteral("plaincode")));
}

TEST_F(LoginFixture, otherSettingsSurviveANewRecoveryCode)
{
    // Set first, so that the later write has another key it could lose.
    AppSettings::setExtraCaFile(QStringLiteral("/etc/kalvo/school-ca.pem"));
    AppSettings::setRecoveryCode(QStringLiteral("a code"));
    EXPECT_EQ(AppSettings::extraCaFile(), QStringLiteral("/etc/kalvo/school-ca.pem"));
    EXPECT_TRUE(PasswordHasher::isHash(AppSettings::recoveryCodeHash()));
}

}  // namespace
