#pragma once

#include <QString>

// The login rules: which passwords open the program, the 30-day login window, and
// the texts of the login screen and the change-password dialog, kept out of the
// widgets so they are tested without a window. Every database failure is passed on
// as DatabaseError (and a hashing failure as std::runtime_error); the callers end
// the attempt without a message.
class LoginService {
public:
    // The login window, in whole days.
    static constexpr int kWindowDays = 30;
    // At this many days left or fewer the days are shown in red with a warning icon.
    static constexpr int kShortDays = 5;

    struct LoginResult {
        bool accepted = false;
        QString error;  // '' when accepted
    };
    // The typed text is trimmed of leading and trailing white space. Empty: "Enter the
    // app password". Otherwise checkPassword decides; when it accepts, the login time
    // is stored before returning. Refused: "Incorrect password. Try the App Password
    // or SMTP Password."; while only the recovery code can log in (Entry::RecoveryCodeOnly)
    // the refusal says so instead, with the command that sets a code when none is set.
    static LoginResult login(const QString& typed);

    // How the login screen lets the user in, decided from the records and the
    // installation's settings each time it is asked:
    enum class Entry {
        // An app password or an SMTP password is set: the ordinary login.
        Password,
        // Neither is set, and the records hold pupils (or ever did, see
        // PupilStore::anyPupilOnRecord) or a recovery code is set: only the recovery code
        // logs in, as it always has.
        RecoveryCodeOnly,
        // A new installation: no pupil on record, neither password set and no recovery
        // code. The screen offers to choose the app password (chooseFirstPassword).
        FirstPassword,
    };
    // Throws DatabaseError when the records cannot be read.
    static Entry entry();
    // What the screen says under its title for the entry: '' for Password; for
    // RecoveryCodeOnly, that no app password is set and only the recovery code logs in,
    // and, when no code is set either, the command that sets one.
    static QString entryNote(Entry entry);
    // The command that sets the recovery code, as a user types it in a terminal:
    // "kalvo-admin set-recovery-code" when the kalvo-admin beside this program is the
    // one found on PATH (an installed package), else that program's full path.
    static QString recoveryCodeCommand();

    // The tests a new password is held to wherever it is chosen, on the texts exactly
    // as typed: either empty gives `emptyText`; a password that differs from its
    // confirmation gives "Passwords do not match"; otherwise ''.
    static QString newPasswordProblem(const QString& password, const QString& confirmation, const QString& emptyText);

    // The first app password of a new installation, typed twice. The tests of
    // newPasswordProblem ("Fill both fields", "Passwords do not match"), then a
    // password starting or ending with white space is refused (the login trims what is
    // typed, so it could never log in). Then, in one write transaction (so a second
    // window or process waits, then finds the password set), the conditions of
    // Entry::FirstPassword are checked again and, only while they hold, the password's
    // hash and the login time are stored. Refused otherwise, saying that a password or
    // recovery code now exists (the screen then offers the ordinary login).
    // Throws DatabaseError (nothing stored) or std::runtime_error from hashing.
    static LoginResult chooseFirstPassword(const QString& password, const QString& confirmation);

    // The change-password dialog's tests, in this order, on the texts exactly as typed
    // (no trimming): any empty gives "Fill all fields"; a current password that
    // checkPassword refuses gives "Current password is incorrect"; a new password
    // that differs from its confirmation gives "Passwords do not match". Otherwise the
    // new password's hash is stored and the result is ''.
    static QString changePassword(const QString& current, const QString& newPassword, const QString& confirmation);

    // The login screen's banner: "Session expired — login to continue" below 1 day,
    // else "Login required: 1 day remaining" / "Login required: 12 days remaining".
    static QString bannerText(int days);
    // The same, except that with no login stored (after a logout, or before anyone
    // logged in) it reads "Logged out — login to continue": only a login that did run
    // out is called expired.
    static QString bannerText(int days, bool loggedOut);
    // True when no login time is stored (see ProfileStore::loginTime). Throws DatabaseError.
    static bool isLoggedOut();
    // The main shell's days line: "1 day", "30 days".
    static QString daysText(int days);
    // True when the days are shown as a warning (red): 5 or fewer.
    static bool isShort(int days) { return days <= kShortDays; }

    // True when the entry matches the app password (hash or earlier plain text), the
    // SMTP password exactly, or the installation's recovery code. '' never matches.
    static bool checkPassword(const QString& entry);
    // Stores the salted hash of the new password, inserting a profile row when there is none.
    static void updateAppPassword(const QString& password);

    // Stamps the login time with Clock::now() (inserting a profile row when there is none).
    static void saveLoginTimestamp();
    // Empties the login time: the next start shows the login screen.
    static void clearLoginTimestamp();
    // kWindowDays minus the whole days (truncated) since the stored login time; never
    // below 0, not capped above kWindowDays for a stamp in the future. 0 when the time
    // is empty, NULL or unreadable.
    static int daysRemaining();
    static bool isLoginExpired();
};
