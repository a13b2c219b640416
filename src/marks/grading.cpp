#include "marks/grading.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

const std::vector<Grading::Band>& Grading::bands()
{
    static const std::vector<Band> table{{QStringLiteral("A"), 41},
                                         {QStringLiteral("B"), 31},
                                         {QStringLiteral("C"), 21},
                                         {QStringLiteral("D"), 11},
                                         {QStringLiteral("E"), 0}};
    return table;
}

QString Grading::gradeFor(double value)
{
    // NaN fails every comparison, so it falls through to "INC." with the negatives.
    for (const Band& band : bands()) {
        if (value >= band.lowest)
            return band.grade;
    }
    return kIncomplete;
}

qint64 Grading::tenths(double value) { return std::llround(value * 10); }

bool Grading::hasAtMostOneDecimal(double value)
{
    // Division is correctly rounded, so tenths / 10.0 is the very double that the
    // text "12.1" reads as; any further decimal makes the two differ.
    if (!std::isfinite(value) || std::fabs(value) > 1e14)
        return false;
    return double(tenths(value)) / 10.0 == value;
}

std::optional<double> Grading::readNumber(const QString& text)
{
    // The grammar is checked first so that words such as "inf" or "nan", hex floats
    // and digit groups never reach the converter.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$)"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Qt reports an overflow ("1e999") as a failure; the finiteness test keeps a
    // non-finite value out of the store whatever the converter does.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;
}

bool Grading::isAbsent(const QString& text) { return text.trimmed().compare(kAbsent, Qt::CaseInsensitive) == 0; }

double Grading::fieldValue(const QString& text) { return readNumber(text).value_or(0.0); }

QString Grading::validate(const QString& text, double maxMarks)
{
    if (text.isEmpty() || isAbsent(text))
        return {};
    const std::optional<double> value = readNumber(text);
    if (!value)
        return QStringLiteral("Enter a number");
    if (*value < 0 || *value > maxMarks)
        return QStringLiteral("Marks must be 0-") + maxText(maxMarks);
    if (!hasAtMostOneDecimal(*value))
        return kOneDecimal;
    return {};
}

QString Grading::maxText(double maxMarks)
{
    if (!std::isfinite(maxMarks))
        return QString::number(maxMarks);
    return QString::number(std::llround(maxMarks));
}

QString Grading::storedMarkText(double marks)
{
    if (marks == 0)
        return {};
    return QString::number(marks, 'g', QLocale::FloatingPointShortest);
}

QString Grading::storedFieldText(const StudentMark& mark)
{
    return isAbsent(mark) ? kAbsent : storedMarkText(mark.marks);
}

QString Grading::fieldGrade(const QString& text) { return isAbsent(text) ? kAbsent : gradeFor(fieldValue(text)); }

QString Grading::markCellText(const StudentMark& mark) { return isAbsent(mark) ? kAbsent : mark.marksText(); }

QString Grading::positionText(const StudentMark& mark)
{
    return isAbsent(mark) ? QStringLiteral("-") : QString::number(mark.position);
}
