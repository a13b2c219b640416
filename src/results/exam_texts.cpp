/*
 * Builds the exam wording that documents show and works out which exam follows a given one. A
 * class with a title or year of its own is headed by its own values; otherwise the profile's are
 * used, and fixed texts when there is no profile. Nothing is read from or written to the store
 * here: each result follows from the arguments alone.
 */
#include "results/exam_texts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kYearWithoutProfile = QStringLiteral("2026");
const QString kTitleWithoutProfile = QStringLiteral("EXAMINATION RESULTS");
const QString kSeparator = QStringLiteral(" - ");

// An empty part is left out together with its separator: "OPENER", term 0 and "2026" give "OPENER
// - 2026", and three empty parts give an empty text.
QString joined(const QString& title, qint64 term, const QString& year)
{
    QStringList parts;
    if (!title.isEmpty())
        parts << title;
    if (const QString termText = ExamTexts::termText(term); !termText.isEmpty())
        parts << termText;
    if (!year.isEmpty())
        parts << year;
    return parts.join(kSeparator);
}

// "2026" becomes "2027"; a text that is not four digits, such as "2025/2026", comes back
// unchanged.
QString nextYear(const QString& year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(year).hasMatch())
        return year;
    return QString::number(year.toInt() + 1);
}

}  // namespace

QString ExamTexts::termText(qint64 term)
{
    if (term < 1 || term > 3)
        return {};
    return QStringLiteral("Term %1").arg(term);
}

QString ExamTexts::heading(const SchoolClass* schoolClass, const std::optional<SchoolProfile>& profile)
{
    const qint64 term = schoolClass ? schoolClass->exam_term : 0;
    // One value of its own is enough to set the profile aside, so a class with a title but no year
    // is headed without a year.
    if (schoolClass && (!schoolClass->exam_title.isEmpty() || !schoolClass->exam_year.isEmpty()))
        return joined(schoolClass->exam_title, term, schoolClass->exam_year);
    const QString title = profile ? profile->exam_title : kTitleWithoutProfile;
    const QString year = profile ? profile->exam_year : kYearWithoutProfile;
    if (const QString termText = ExamTexts::termText(term); !termText.isEmpty())
        return title + kSeparator + termText + kSeparator + year;
    return title + kSeparator + year;
}

QString ExamTexts::effectiveTitle(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile)
{
    if (!schoolClass.exam_title.isEmpty() || !schoolClass.exam_year.isEmpty())
        return schoolClass.exam_title;
    return profile ? profile->exam_title : kTitleWithoutProfile;
}

QString ExamTexts::effectiveYear(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile)
{
    if (!schoolClass.exam_year.isEmpty())
        return schoolClass.exam_year;
    return profile ? profile->exam_year : kYearWithoutProfile;
}

QString ExamTexts::label(const ClosedExam& exam) { return joined(exam.title, exam.term, exam.year); }

QString ExamTexts::heading(const ClosedExam& exam) { return exam.heading.isEmpty() ? label(exam) : exam.heading; }

ExamTexts::Next ExamTexts::nextAfter(const QString& title, const QString& year, qint64 term)
{
    struct Step {
        QRegularExpression pattern;
        QString next;
        bool endsTerm;
    };
    static const std::vector<Step> sequence{
        {QRegularExpression(QStringLiteral("\\bOPENER\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("MID-TERM"), false},
        {QRegularExpression(QStringLiteral("\\bMID[- ]?TERM\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("END OF TERM"), false},
        {QRegularExpression(QStringLiteral("\\bEND[- ]OF[- ]TERM\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("OPENER"), true},
    };
    Next next{title, year, term};
    bool endsTerm = true;  // an unknown title: each exam is its term's
    for (const Step& step : sequence) {
        const QRegularExpressionMatch match = step.pattern.match(title);
        if (!match.hasMatch())
            continue;
        // Only the matched words are replaced and the rest of the title stays: "JOINT OPENER EXAM"
        // becomes "JOINT MID-TERM EXAM".
        next.title = QString(title).replace(match.capturedStart(), match.capturedLength(), step.next);
        endsTerm = step.endsTerm;
        break;
    }
    // "END OF TERM", term 3, "2026" gives "OPENER", term 1, "2027"; from term 2 it gives term 3 of
    // the same year. Term 0 stays 0 and keeps its year.
    if (endsTerm && term >= 1 && term <= 3) {
        next.term = term == 3 ? 1 : term + 1;
        if (term == 3)
            next.year = nextYear(year);
    }
    return next;
}
