#pragma once

#include "models/school_profile.h"

#include <QString>
#include <optional>

// The school's heading as every document prints it: the name ("SCHOOL NAME" before
// the school has a profile), the address on one line (its lines joined by " | ") and
// the telephone.
struct Letterhead {
    QString name;
    QString address;
    QString phone;

    static Letterhead of(const std::optional<SchoolProfile>& profile)
    {
        if (!profile)
            return {QStringLiteral("SCHOOL NAME"), {}, {}};
        return {profile->school_name, QString(profile->address).replace(QLatin1Char('\n'), QStringLiteral(" | ")),
                profile->phone};
    }
};
