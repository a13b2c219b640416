/*
 * Builds the words an exam is shown by and works out which exam follows it, from its title, term
 * and year alone. Headings and labels choose between the class's own values, the profile's and
 * fixed defaults, then join the parts. Short forms, the next exam and the inferred term all
 * recognise titles through one table, termSequence, so a change to a pattern there changes all
 * three together. Nothing is read from or written to the records here.
 */
#include "calendar/exam_texts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QString kYearWithoutProfile = QStringLiteral("2026");
const QString kTitleWithoutProfile = QStringLiteral("EXAMINATION RESULTS");
const QString kSeparator = QStringLiteral(" - ");

// Empty parts are left out before joining, so no separator is left dangling: "OPENER", term 0 and
// "2026" give "OPENER - 2026".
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

QString nextYear(const QString& year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // A year such as "2025/2026" has no single number to raise and is returned as it is.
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
    // A term alone does not make the heading the class's own; a title or a year must be set. The
    // class's term is still printed with the profile's title below.
    if (schoolClass && (!schoolClass->exam_title.isEmpty() || !schoolClass->exam_year.isEmpty()))
        return joined(schoolClass->exam_title, term, schoolClass->exam_year);
    const QString title = profile ? profile->exam_title : kTitleWithoutProfile;
    const QString year = profileYear(profile);
    if (const QString termText = ExamTexts::termText(term); !termText.isEmpty())
        return title + kSeparator + termText + kSeparator + year;
    // Unlike joined, this keeps the separator even if the profile's title or year is empty.
    return title + kSeparator + year;
}

QString ExamTexts::effectiveTitle(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile)
{
    // With only a year set this returns the empty title, so a class's own year is never paired
    // with the profile's title.
    if (!schoolClass.exam_title.isEmpty() || !schoolClass.exam_year.isEmpty())
        return schoolClass.exam_title;
    return profile ? profile->exam_title : kTitleWithoutProfile;
}

QString ExamTexts::effectiveYear(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile)
{
    // The year falls back by itself, whether or not the class has its own title.
    if (!schoolClass.exam_year.isEmpty())
        return schoolClass.exam_year;
    return profileYear(profile);
}

QString ExamTexts::profileYear(const std::optional<SchoolProfile>& profile)
{
    return profile ? profile->exam_year : kYearWithoutProfile;
}

QString ExamTexts::label(const ClosedExam& exam) { return joined(exam.title, exam.term, exam.year); }

QString ExamTexts::heading(const ClosedExam& exam) { return exam.heading.isEmpty() ? label(exam) : exam.heading; }

namespace {

// The exams of a term, in order: how each is recognised in a title, the title of the
// one after it, whether it ends the term, and its short form on charts.
struct Step {
    QRegularExpression pattern;
    // Replaces only the matched words of a title, not the whole title.
    QString next;
    bool endsTerm;
    QString shortForm;
};

// Callers take the first step that matches, so the order of the rows decides for a title holding
// two of these names. The table is built once and lives until the program ends, which lets
// termInYear hold pointers into it.
const std::vector<Step>& termSequence()
{
    static const std::vector<Step> sequence{
        {QRegularExpression(QStringLiteral("\\bOPENER\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("MID-TERM"), false, QStringLiteral("Opener")},
        {QRegularExpression(QStringLiteral("\\bMID[- ]?TERM\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("END OF TERM"), false, QStringLiteral("Mid-term")},
        {QRegularExpression(QStringLiteral("\\bEND[- ]OF[- ]TERM\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("OPENER"), true, QStringLiteral("End")},
    };
    return sequence;
}

}  // namespace

QString ExamTexts::shortTitle(const QString& title, qint64 term)
{
    // Limits the title part only; the " T2" added at the end comes on top of it.
    constexpr qsizetype kLongest = 12;
    QString form;
    for (const Step& step : termSequence()) {
        if (step.pattern.match(title).hasMatch()) {
            form = step.shortForm;
            break;
        }
    }
    if (form.isEmpty()) {
        static const QRegularExpression examWords(QStringLiteral("\\bEXAM(INATIONS?)?\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // Whole words only, so "MOCK EXAMINATION" becomes "MOCK" while "EXAMPLE" is left alone.
        form = QString(title).remove(examWords).simplified();
        // Eleven characters and the ellipsis make twelve: "DISTRICT JOINT" becomes "DISTRICT JO…".
        if (form.size() > kLongest)
            form = form.left(kLongest - 1).trimmed() + QChar(0x2026);
        if (form.isEmpty())
            form = QStringLiteral("Exam");
    }
    if (term >= 1 && term <= 3)
        form += QStringLiteral(" T%1").arg(term);
    return form;
}

ExamTexts::Next ExamTexts::nextAfter(const QString& title, const QString& year, qint64 term)
{
    // Starts as a copy of the given exam, so whatever no rule below changes is offered as it was.
    Next next{title, year, term};
    bool endsTerm = true;  // an unknown title: each exam is its term's
    for (const Step& step : termSequence()) {
        const QRegularExpressionMatch match = step.pattern.match(title);
        if (!match.hasMatch())
            continue;
        // Works on a copy because replace changes the string in place. "MIDTERM EXAMINATION"
        // becomes "END OF TERM EXAMINATION".
        next.title = QString(title).replace(match.capturedStart(), match.capturedLength(), step.next);
        endsTerm = step.endsTerm;
        break;
    }
    // Term 0 fails this range test, so END OF TERM without a term becomes OPENER with term and
    // year unchanged. With term 3 and "2026" it becomes term 1 of "2027".
    if (endsTerm && term >= 1 && term <= 3) {
        next.term = term == 3 ? 1 : term + 1;
        if (term == 3)
            next.year = nextYear(year);
    }
    return next;
}

qint64 ExamTexts::termInYear(const QString& title, const QString& year, qint64 term,
                             const std::vector<ClosedExam>& earlier)
{
    const auto stepOf = [](const QString& text) -> const Step* {
        for (const Step& step : termSequence()) {
            if (step.pattern.match(text).hasMatch())
                return &step;
        }
        return nullptr;
    };
    // A term outside 1 to 3 counts as not set, so for a known title it is inferred below.
    if ((term >= 1 && term <= 3) || !stepOf(title))
        return term;
    qint64 inferred = 1;
    // The order matters, because a set term replaces the count so far. END OF TERM without a term
    // gives 2, MID-TERM with term 2 keeps 2, and END OF TERM with term 2 then gives 3.
    for (const ClosedExam& exam : earlier) {
        if (exam.year != year)
            continue;
        if (exam.term >= 1 && exam.term <= 3)
            inferred = exam.term;
        // Runs after the set term is taken, so an exam that ends term 1 moves the count on to 2.
        // The cap keeps a further ending at 3.
        if (const Step* step = stepOf(exam.title); step && step->endsTerm)
            inferred = std::min<qint64>(inferred + 1, 3);
    }
    return inferred;
}
