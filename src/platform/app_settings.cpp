/*
 * Reads and writes single settings as text in one INI file, through a QSettings object made for
 * each call. The getters and setters go through read() and write() with a Key constant, which
 * pairs the stored name with its default. The recovery code is hashed by PasswordHasher before it
 * reaches write(), and an entry is later checked against that hash, so the code itself is not
 * stored.
 */
#include "platform/app_settings.h"

#include "platform/password_hasher.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

namespace {

struct Key {
    const char* name;
    const char* fallback;
};
constexpr Key kRecoveryCodeHash{"login/recovery_code_hash", ""};
constexpr Key kExtraCaFile{"backup/extra_ca_file", ""};
constexpr Key kWindowGeometry{"window/geometry", ""};
constexpr Key kWindowLanguage{"window/language", "en"};

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/KALVO");
}

// The default applies only when the name is absent from the file: a value stored as empty text
// comes back empty, even for the language.
QString read(const Key& key)
{
    QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
    return settings.value(QLatin1String(key.name), QString::fromLatin1(key.fallback)).toString();
}

void write(const Key& key, const QString& value)
{
    QDir().mkpath(folder());
    // The folder is narrowed before the file is written, because a new file gets its own mode only
    // at the end of this function.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
        settings.setValue(QLatin1String(key.name), value);
        // sync() writes at once, so that status() can report a failure; left to the destructor,
        // the write would happen where its failure could no longer be thrown.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw std::runtime_error("cannot write " + AppSettings::filePath().toStdString());
    }
    QFile::setPermissions(AppSettings::filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

namespace AppSettings {

QString filePath() { return folder() + QStringLiteral("/kalvo.conf"); }

QString recoveryCodeHash() { return read(kRecoveryCodeHash); }

void setRecoveryCode(const QString& code)
{
    if (code.trimmed().isEmpty())
        throw std::invalid_argument("the recovery code must not be empty");
    // The login screen trims what is typed, so a code that starts or ends with white
    // space could never be entered there.
    if (code.trimmed() != code)
        throw std::invalid_argument("the recovery code must not start or end with a space");
    write(kRecoveryCodeHash, PasswordHasher::hash(code));
}

bool hasRecoveryCode() { return PasswordHasher::isHash(recoveryCodeHash()); }

bool matchesRecoveryCode(const QString& entry)
{
    const QString stored = recoveryCodeHash();
    // Only a hash counts: a hand-edited plain value must not become a password.
    return !entry.isEmpty() && PasswordHasher::isHash(stored) && PasswordHasher::matches(entry, stored);
}

QString extraCaFile() { return read(kExtraCaFile); }

void setExtraCaFile(const QString& path) { write(kExtraCaFile, path); }

QString windowLanguage() { return read(kWindowLanguage); }

void setWindowLanguage(const QString& code) { write(kWindowLanguage, code); }

// Kept as base64 text, so the file stays readable and editable by hand.
QByteArray windowGeometry() { return QByteArray::fromBase64(read(kWindowGeometry).toLatin1()); }

void setWindowGeometry(const QByteArray& geometry) { write(kWindowGeometry, QString::fromLatin1(geometry.toBase64())); }

}  // namespace AppSettings
