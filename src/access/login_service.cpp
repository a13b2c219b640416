#include "access/login_service.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/count_text.h"
#include "platform/password_hasher.h"
#include "platform/time_text.h"
#include "store/profile_store.h"

LoginService::LoginResult LoginService::login(const QString& typed)
{
    const QString entry = typed.trimmed();
    if (entry.isEmpty())
        return {false, QStringLiteral("Enter the app password")};
    if (!checkPassword(entry))
        return {false, QStringLiteral("Incorrect password. Try the App Password or SMTP Password.")};
    saveLoginTimestamp();
    return {true, QString()};
}

QString LoginService::changePassword(const QString& current, const QString& newPassword, const QString& confirmation)
{
    if (current.isEmpty() || newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("Fill all fields");
    if (!checkPassword(current))
        return QStringLiteral("Current password is incorrect");
    if (newPassword != confirmation)
        return QStringLiteral("Passwords do not match");
    updateAppPassword(newPassword);
    return QString();
}

QString LoginService::bannerText(int days)
{
    if (days < 1)
        return QStringLiteral("Session expired \u2014 login to continue");
    return QStringLiteral("Login required: %1 remaining").arg(daysText(days));
}

QString LoginService::daysText(int days) { return CountText::of(days, QStringLiteral("day"), QStringLiteral("days")); }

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
    const qint64 days = elapsedMs / (qint64(86400) * 1000);  // truncated toward zero
    const qint64 remaining = kWindowDays - days;
    return remaining >= 0 ? int(remaining) : 0;
}

bool LoginService::isLoginExpired() { return daysRemaining() <= 0; }
