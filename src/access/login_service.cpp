#include "access/login_service.h"

#include "store/database_service.h"

LoginService::LoginResult LoginService::login(const QString& typed)
{
    const QString entry = typed.trimmed();
    if (entry.isEmpty())
        return {false, QStringLiteral("Enter the app password")};
    if (!DatabaseService::checkPassword(entry))
        return {false, QStringLiteral("Incorrect password. Try the App Password or SMTP Password.")};
    DatabaseService::saveLoginTimestamp();
    return {true, QString()};
}

QString LoginService::changePassword(const QString& current, const QString& newPassword, const QString& confirmation)
{
    if (current.isEmpty() || newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("Fill all fields");
    if (!DatabaseService::checkPassword(current))
        return QStringLiteral("Current password is incorrect");
    if (newPassword != confirmation)
        return QStringLiteral("Passwords do not match");
    DatabaseService::updateAppPassword(newPassword);
    return QString();
}

QString LoginService::bannerText(int days)
{
    if (days < 1)
        return QStringLiteral("Session expired \u2014 login to continue");
    return QStringLiteral("Login required: %1 remaining").arg(daysText(days));
}

QString LoginService::daysText(int days)
{
    return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
}
