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
// optionally followed by "Z" or a +HH:MM offset. Without a zone the text is local
// time. Anything else, or an impossible date, gives no value.
std::optional<QDateTime> parse(const QString& text);
}  // namespace TimeText
