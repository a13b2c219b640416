#pragma once

#include <QDialog>

// The "Help" dialog: the application's name, version and the line "Examination
// Records System", a short guide to a school's year that calls each section, tab and
// button by the name the window shows, and the buttons "View licenses" (Qt's own
// licence dialog) and "Close".
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);
    // The guide: its paragraphs separated by an empty line.
    static QString helpText();
    // "Version " and the application's version.
    static QString versionText();
};
