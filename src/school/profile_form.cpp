/*
 * Copies a stored profile into editable texts; appPassword is left out, so an empty field on
 * saving means that no new password was typed.
 */
#include "school/profile_form.h"

ProfileForm ProfileForm::fromProfile(const SchoolProfile& profile)
{
    ProfileForm form;
    form.schoolName = profile.school_name;
    form.address = profile.address;
    form.phone = profile.phone;
    form.examTitle = profile.exam_title;
    form.examYear = profile.exam_year;
    form.backupEmail = profile.backup_email;
    form.smtpServer = profile.smtp_server;
    form.smtpPort = QString::number(profile.smtp_port);
    form.smtpUser = profile.smtp_user;
    form.smtpPassword = profile.smtp_password;
    return form;
}
