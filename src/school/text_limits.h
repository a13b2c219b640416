#pragma once

#include <QCoreApplication>
#include <QString>

// The longest text each field of the school profile and of the school's structure
// takes. They are set on the fields, so a pasted paragraph cannot become a school
// name, and every printed heading keeps to its two lines.
namespace TextLimits {
constexpr int kSchoolName = 100;
constexpr int kAddress = 200;
constexpr int kPhone = 40;
constexpr int kExamTitle = 80;
constexpr int kExamYear = 10;
constexpr int kClassName = 40;
constexpr int kStreamName = 20;
constexpr int kSubjectName = 40;
// Addresses and server settings: what mail systems themselves allow.
constexpr int kEmail = 254;
constexpr int kSmtpServer = 253;
constexpr int kPassword = 128;

// What the form says under a limited field: "Up to 40 characters".
inline QString note(int limit) { return QCoreApplication::translate("TextLimits", "Up to %1 characters").arg(limit); }
}  // namespace TextLimits
