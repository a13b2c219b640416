#pragma once

#include "models/school_profile.h"

#include <QString>

// The eleven texts of the School Profile form, exactly as the user typed them.
struct ProfileForm {
    QString schoolName;
    QString address;
    QString phone;
    QString examTitle;
    QString examYear;
    QString appPassword;  // '' keeps the stored password
    QString backupEmail;
    QString smtpServer;
    QString smtpPort;
    QString smtpUser;
    QString smtpPassword;

    // The form as it opens for a stored profile: every column but the app password,
    // which always starts empty; the port as decimal digits.
    static ProfileForm fromProfile(const SchoolProfile& profile);
};
