#pragma once

#include <QString>

// What the registration form collects for one pupil, as typed.
struct StudentDetails {
    QString firstName;
    QString middleName;
    QString surname;
    QString sex = QStringLiteral("M");  // "M" or "F"
    QString className;                  // '' when no class was chosen
    QString stream = QStringLiteral("A");
};
