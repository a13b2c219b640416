#include "platform/count_text.h"

namespace CountText {

QString of(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString pupils(qint64 count) { return of(count, QStringLiteral("pupil"), QStringLiteral("pupils")); }

QString classes(qint64 count) { return of(count, QStringLiteral("class"), QStringLiteral("classes")); }

}  // namespace CountText
