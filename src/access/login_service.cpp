/*
 * Decides who may log in and for how long. A typed text is held against the stored app password,
 * the SMTP password and the recovery code, and an accepted one stamps a login time in the profile.
 * The days left are worked out from that stamp at each call, so nothing is cached here. The entry
 * state is likewise read afresh from the profile, the pupils on record and the settings, and the
 * first password can be chosen only while that state allows it.
 */
#include "access/login_service.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/count_text.h"
#include "platform/password_hasher.h"
#include "platform/time_text.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The entry the records alone allow, the recovery code aside.
LoginService::Entry entryFromRecords()
{
    // A profile row alone proves nothing: with both passwords blank the pupils decide below, just
    // as with no row at all.
    if (const auto profile = ProfileStore::first()) {
        if (!profile->app_password.isEmpty() || !profile->smtp_password.isEmpty())
            return LoginService::Entry::Password;
    }
    return PupilStore::anyPupilOnRecord() ? LoginService::Entry::RecoveryCodeOnly : LoginService::Entry::FirstPassword;
}

}  // namespace

LoginService::LoginResult LoginService::login(const QString& typed)
{
    const QString entry = typed.trimmed();
    if (entry.isEmpty())
        return {false, QCoreApplication::translate("LoginService", "Enter the app password")};
    if (!checkPassword(entry)) {
        // Qualified because the local text named entry hides the method. The state is read only
        // after a refusal, to pick the message; it has no say in whether a login is accepted.
        if (LoginService::entry() != Entry::RecoveryCodeOnly)
            return {false, QCoreApplication::translate("LoginService",
                                                       "Incorrect password. Try the App Password or SMTP Password.")};
        if (!AppSettings::hasRecoveryCode())
            return {false, QCoreApplication::translate(
                               "LoginService", "Nothing can log in yet: no app password is set and no recovery code. "
                                               "Set a recovery code in a terminal with: ") +
                               recoveryCodeCommand()};
        return {false, QCoreApplication::translate(
                           "LoginService", "That is not the recovery code. No app password is set yet, so only the "
                                           "recovery code logs in.")};
    }
    // Reached only after acceptance, so a refused attempt leaves the running login window as it
    // was.
    saveLoginTimestamp();
    return {true, QString()};
}

LoginService::Entry LoginService::entry()
{
    const Entry fromRecords = entryFromRecords();
    // Only FirstPassword is overridden: with a recovery code set, an empty installation is no
    // longer open to whoever comes first, while a stored password still gives Password.
    if (fromRecords == Entry::FirstPassword && AppSettings::hasRecoveryCode())
        return Entry::RecoveryCodeOnly;
    return fromRecords;
}

QString LoginService::entryNote(Entry entry)
{
    if (entry != Entry::RecoveryCodeOnly)
        return QString();
    if (AppSettings::hasRecoveryCode())
        return QCoreApplication::translate(
            "LoginService", "No app password is set for these records yet. Log in with this computer's recovery "
                            "code, then choose the app password in Setup \u2192 School Profile.");
    return QCoreApplication::translate(
               "LoginService", "No app password is set for these records, and this computer has no recovery code, so "
                               "nothing can log in yet. Records that already hold pupils open only with the recovery "
                               "code. Set one in a terminal with:\n%1\nthen log in with it here and choose the app "
                               "password in Setup \u2192 School Profile.")
        .arg(recoveryCodeCommand());
}

QString LoginService::recoveryCodeCommand()
{
    const QString name = QStringLiteral("kalvo-admin");
    const QFileInfo sibling(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    QString program = name;
    if (sibling.isFile() && sibling.isExecutable()) {
        const QFileInfo onPath(QStandardPaths::findExecutable(name));
        // Canonical paths see through symbolic links, so a link on PATH to the sibling counts as
        // the same program and the short name will do. When PATH holds none, its path is empty,
        // the two differ, and the full path is given.
        if (onPath.canonicalFilePath() != sibling.canonicalFilePath()) {
            program = QDir::toNativeSeparators(sibling.absoluteFilePath());
            // A space would split the command in a shell: /opt/My Apps/kalvo-admin is shown inside
            // single quotes.
            if (program.contains(QLatin1Char(' ')))
                program = QLatin1Char('\'') + program + QLatin1Char('\'');
        }
    }
    return program + QStringLiteral(" set-recovery-code");
}

QString LoginService::newPasswordProblem(const QString& password, const QString& confirmation, const QString& emptyText)
{
    if (password.isEmpty() || confirmation.isEmpty())
        return emptyText;
    if (password != confirmation)
        return QCoreApplication::translate("LoginService", "Passwords do not match");
    return QString();
}

LoginService::LoginResult LoginService::chooseFirstPassword(const QString& password, const QString& confirmation)
{
    if (const QString problem =
            newPasswordProblem(password, confirmation, QCoreApplication::translate("LoginService", "Fill both fields"));
        !problem.isEmpty())
        return {false, problem};
    if (password.trimmed() != password)
        return {false, QCoreApplication::translate(
                           "LoginService", "The password may not start or end with a space: the login leaves such "
                                           "spaces out, so it could never be typed.")};
    const QString refused = QCoreApplication::translate(
        "LoginService", "A password was set meanwhile (in another window, or a recovery code "
                        "from a terminal). Log in with it.");
    // The recovery code lies in the settings, outside the records, so the transaction below does
    // not cover it and it is tested on its own.
    if (AppSettings::hasRecoveryCode())
        return {false, refused};
    // Hashed before the transaction, so the records are held only for the check and the write.
    const QString hash = PasswordHasher::hash(password);
    Transaction transaction(RecordsFile::connection());
    // Asked again inside the transaction, since another process may have stored a password or a
    // pupil after the screen was shown. Returning here skips the commit with nothing stored.
    if (entryFromRecords() != Entry::FirstPassword)
        return {false, refused};
    ProfileStore::saveAppPasswordHash(hash);
    // Hash and login time share one commit, so whoever chose the password is logged in at once and
    // neither is stored without the other.
    ProfileStore::saveLoginTime(TimeText::isoNow());
    transaction.commit();
    return {true, QString()};
}

QString LoginService::changePassword(const QString& current, const QString& newPassword, const QString& confirmation)
{
    const QString fillAll = QCoreApplication::translate("LoginService", "Fill all fields");
    if (current.isEmpty())
        return fillAll;
    // An empty new field is found before the current password is checked; a mismatch after.
    if (const QString problem = newPasswordProblem(newPassword, confirmation, fillAll); problem == fillAll)
        return problem;
    if (!checkPassword(current))
        return QCoreApplication::translate("LoginService", "Current password is incorrect");
    // Both new fields are filled by now, so only a mismatch can come back. With a wrong current
    // password as well, that error has already been returned instead.
    if (const QString problem = newPasswordProblem(newPassword, confirmation, fillAll); !problem.isEmpty())
        return problem;
    updateAppPassword(newPassword);
    return QString();
}

QString LoginService::bannerText(int days)
{
    if (days < 1)
        return QCoreApplication::translate("LoginService", "Session expired \u2014 login to continue");
    return QCoreApplication::translate("LoginService", "Login required: %1 remaining").arg(daysText(days));
}

QString LoginService::bannerText(int days, bool loggedOut)
{
    // daysRemaining gives 0 both for no stamp and for a spent one; the flag tells them apart. From
    // 1 day up it changes nothing.
    if (days < 1 && loggedOut)
        return QCoreApplication::translate("LoginService", "Logged out \u2014 login to continue");
    return bannerText(days);
}

bool LoginService::isLoggedOut() { return ProfileStore::loginTime().isEmpty(); }

QString LoginService::daysText(int days) { return CountText::days(days); }

bool LoginService::checkPassword(const QString& entry)
{
    if (entry.isEmpty())
        return false;
    if (const auto profile = ProfileStore::first()) {
        if (PasswordHasher::matches(entry, profile->app_password))
            return true;
        if (!profile->smtp_password.isEmpty() && profile->smtp_password == entry)
            return true;
    }
    // Reached with or without a profile row and whatever passwords are set, so the recovery code
    // is accepted in the ordinary login too.
    return AppSettings::matchesRecoveryCode(entry);
}

void LoginService::updateAppPassword(const QString& password)
{
    ProfileStore::saveAppPasswordHash(PasswordHasher::hash(password));
}

void LoginService::saveLoginTimestamp() { ProfileStore::saveLoginTime(TimeText::isoNow()); }

void LoginService::clearLoginTimestamp() { ProfileStore::clearLoginTime(); }

int LoginService::daysRemaining()
{
    const QString stored = ProfileStore::loginTime();
    if (stored.isEmpty())
        return 0;
    const auto stamp = TimeText::parse(stored);
    if (!stamp)
        return 0;
    const qint64 elapsedMs = Clock::now().toMSecsSinceEpoch() - stamp->toMSecsSinceEpoch();
    // A login 12.5 days ago counts as 12 and leaves 18; after 30 full days 0 is left. A stamp 1.5
    // days ahead gives -1 and so 31.
    const qint64 days = elapsedMs / (qint64(86400) * 1000);  // truncated toward zero
    const qint64 remaining = kWindowDays - days;
    return remaining >= 0 ? int(remaining) : 0;
}

bool LoginService::isLoginExpired() { return daysRemaining() <= 0; }
