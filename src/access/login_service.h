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
    // or SMTP Password."
    static LoginResult login(const QString& typed);

    // The change-password dialog's tests, in this order, on the texts exactly as typed
    // (no trimming): any empty gives "Fill all fields"; a current password that
    // checkPassword refuses gives "Current password is incorrect"; a new password
    // that differs from its confirmation gives "Passwords do not match". Otherwise the
    // new password's hash is stored and the result is ''.
    static QString changePassword(const QString& current, const QString& newPassword, const QString& confirmation);

    // The login screen's banner: "Session expired — login to continue" below 1 day,
    // else "Login required: 1 day remaining" / "Login required: 12 days remaining".
    static QString bannerText(int days);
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
