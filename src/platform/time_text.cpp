#include "platform/time_text.h"

#include "platform/clock.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace TimeText {

QString iso(const QDateTime& moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString isoNow() { return iso(Clock::now()); }

std::optional<QDateTime> parse(const QString& text)
{
    // [0-9], not \d: QRegularExpression takes \d for any Unicode digit, which toInt()
    // then reads as 0, so an Arabic-Indic hour would have read as midnight.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]{1,9}))?)?)?\s*(Z|z|[+-][0-9]{2}(?::?[0-9]{2})?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int msec = 0;
    if (!m.captured(7).isEmpty())
        msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    QDateTime moment(date, time);
    if (!zone.isEmpty()) {
        int offsetSeconds = 0;
        if (zone.compare(QStringLiteral("z"), Qt::CaseInsensitive) != 0) {
            const QString digits = QString(zone).remove(QLatin1Char(':'));
            const int hours = digits.mid(1, 2).toInt();
            const int minutes = digits.mid(3, 2).toInt();
            // Zones on Earth lie within 14 hours of UTC; a time zone of +99:99 is not a
            // moment (Qt would give an invalid one).
            if (minutes > 59 || hours * 60 + minutes > 14 * 60)
                return std::nullopt;
            offsetSeconds = hours * 3600 + minutes * 60;
            if (zone.startsWith(QLatin1Char('-')))
                offsetSeconds = -offsetSeconds;
        }
        moment = QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
    }
    // Only a moment whose local date has four digits can be written back as a stored
    // text: 9999-12-31T23:00-05:00 is in the year 10000 here.
    if (!moment.isValid() || moment.date().year() < 1 || moment.date().year() > 9999)
        return std::nullopt;
    return moment;
}

}  // namespace TimeText
