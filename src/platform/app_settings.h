#pragma once

#include <QString>

// The installation's settings outside the database, kept in "kalvo.conf" in the
// user's configuration folder (QStandardPaths' GenericConfigLocation + "/KALVO"),
// readable by its owner only. Each key and its default is declared once here.
namespace AppSettings {
// The configuration file's full path.
QString filePath();

// The recovery code, stored only as its hash; '' when none is set.
QString recoveryCodeHash();
// Stores the hash of the code (never the code), replacing any earlier one. Throws
// std::invalid_argument for a blank code or one with leading or trailing white space
// (the login screen trims its entry, so such a code could never log in), and
// std::runtime_error when the file cannot be written.
void setRecoveryCode(const QString& code);
bool hasRecoveryCode();
// True when a recovery code is set and the entry equals it.
bool matchesRecoveryCode(const QString& entry);

// An extra certificate-authority file (PEM) that the SMTP client trusts besides the
// system's, for a mail server signed by a private authority; '' when none.
QString extraCaFile();
void setExtraCaFile(const QString& path);

// The language the window speaks, as a language code: "en" (the default) or "sw";
// the installation's choice, so every records file opens in it. Read once at start.
QString windowLanguage();
void setWindowLanguage(const QString& code);

// The main window's size and place when it was last closed (QWidget::saveGeometry),
// empty before the first close.
QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);
}  // namespace AppSettings
