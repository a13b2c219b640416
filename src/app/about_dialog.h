#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

// "About KALVO": the logo, the name, "Examination Records System" and the contact
// block of the team that builds KALVO, the records folder in use, then "Records
// file:" with the full path of the school's database file, closed by "OK".
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // The contact block as (label, value): "Developer:", "Contact:", "Email:",
    // "GitHub:", "LinkedIn:", in that order.
    static QList<QPair<QString, QString>> contacts();
};
