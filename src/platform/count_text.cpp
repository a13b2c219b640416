#include "platform/count_text.h"

#include <QCoreApplication>

namespace {

// The window's translation of a count ("%n pupil(s)") when one is installed; without
// one (kalvo-admin, or a test with no translator) Qt gives the source back with the
// number in it, and the English words are used.
QString counted(const char* source, qint64 count, const QString& singular, const QString& plural)
{
    const QString translated = QCoreApplication::translate("CountText", source, nullptr, int(count));
    if (translated != QString::fromLatin1(source).replace(QLatin1String("%n"), QString::number(count)))
        return translated;
    return CountText::of(count, singular, plural);
}

}  // namespace

namespace CountText {

QString of(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString pupils(qint64 count)
{
    return counted(QT_TRANSLATE_N_NOOP("CountText", "%n pupil(s)"), count, QStringLiteral("pupil"),
                   QStringLiteral("pupils"));
}

QString classes(qint64 count)
{
    return counted(QT_TRANSLATE_N_NOOP("CountText", "%n class(es)"), count, QStringLiteral("class"),
                   QStringLiteral("classes"));
}

QString days(qint64 count)
{
    return counted(QT_TRANSLATE_N_NOOP("CountText", "%n day(s)"), count, QStringLiteral("day"), QStringLiteral("days"));
}

}  // namespace CountText
