#pragma once

#include <QList>
#include <QString>

// The languages the window can speak and the one it speaks now. English is the
// language of the sources; Kiswahili comes from the translation embedded under
// :/i18n. The printed documents and file formats stay English whatever is chosen.
namespace WindowLanguage {
struct Option {
    QString code;  // "en", "sw": what AppSettings keeps
    QString name;  // in its own language, so a reader finds it whichever is shown
};
QList<Option> options();

// Puts the window in the language of `code` from now on: the texts a window builds
// after this call are in it (the ones already built stay as they are). An unknown
// code, or one whose translation cannot be loaded, leaves the window English.
// Returns the code in effect.
QString install(const QString& code);
// install() with the installation's choice (AppSettings::windowLanguage).
QString installChosen();
// The code in effect: "en" until a translation is installed.
QString current();
}  // namespace WindowLanguage
