#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The stored time-stamp texts: local date and time in ISO-8601 form with no zone,
// for example "2026-03-14T09:05:07.123". Our clock has millisecond precision, so
// the fraction has three digits (the form keeps six only for non-zero microseconds).
namespace TimeText {
// The local ISO-8601 text of a moment.
QString iso(const QDateTime& moment);
// The local ISO-8601 text of Clock::now().
QString isoNow();
// Reads "YYYY-MM-DD", optionally followed by "T" or a space and HH:MM[:SS[.fraction]],
// optionally followed by "Z" or a +HH:MM offset of at most 14 hours. Without a zone
// the text is local time. Digits are ASCII digits. Anything else, an impossible date
// or time, or a moment whose local date falls outside the years 1 to 9999 (which the
// stored form cannot hold), gives no value; a value is always a valid moment.
std::optional<QDateTime> parse(const QString& text);
}  // namespace TimeText
