/*
 * Lays out a class's results table and fills its rows for print and for a spreadsheet. columns
 * gives the headings, and rowOf, behind printedRow and sheetRow, gives the cells. Only their order
 * ties a cell to its column, so a column added or moved in one must be added or moved in the
 * other. A caller must use the same subjects in the same order for both, and a withChange equal to
 * the row's change.column.
 */
#include "reports/results_columns.h"

#include "exams/exam_progress.h"
#include "marks/grading.h"

#include <QLocale>

namespace {

using Field = ResultsColumns::Field;

// A number as short as it is exact: 45, 45.5, 287.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
// Keeps the decimal of a whole number: 287 gives "287.0" here and "287" from shortest.
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// Leaves subject and printedSubheading unset; columns fills them in for the three columns of a
// subject.
ResultsColumns::Column column(Field field, const QString& sheet, const QString& printed, bool number)
{
    ResultsColumns::Column c;
    c.field = field;
    c.sheetHeading = sheet;
    c.printedHeading = printed;
    c.numberInSheet = number;
    return c;
}

// The two forms of a pupil's cells.
enum class Form { Printed, Sheet };

QStringList rowOf(Form form, const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                  const ResultsColumns::MarkOf& markOf, const ResultsColumns::Change& change)
{
    const bool printed = form == Form::Printed;
    QStringList cells{QString::number(pupil.no), printed ? pupil.fullName() : pupil.fullName().simplified(), pupil.sex,
                      pupil.stream};
    for (const SchoolSubject& subject : subjects) {
        // Each branch adds exactly three cells, so the totals stay under their headings: two
        // subjects give 4 + 6 + 4 = 14 cells, or 15 with Change. An absent paper takes the printed
        // texts in a sheet too, because a number there would read as a mark.
        const StudentMark* mark = markOf(subject);
        if (!mark)
            cells << QString() << QString() << QString();
        else if (printed || Grading::isAbsent(*mark))
            cells << Grading::markCellText(*mark) << mark->grade << Grading::positionText(*mark);
        else
            cells << shortest(mark->marks) << mark->grade << QString::number(mark->position);
    }
    // Only the total differs between the forms; the average has one decimal in both.
    cells << (printed ? oneDecimal(pupil.total) : shortest(pupil.total)) << oneDecimal(pupil.average)
          << pupil.overall_grade << QString::number(pupil.overall_position);
    // No column means no cell at all, while a column without a value gets an empty one.
    if (change.column) {
        if (!change.tenths)
            cells << QString();
        else if (printed)
            cells << ExamProgress::changeText(*change.tenths);
        else
            cells << oneDecimal(double(*change.tenths) / 10.0);
    }
    return cells;
}

}  // namespace

std::vector<ResultsColumns::Column> ResultsColumns::columns(const std::vector<SchoolSubject>& subjects, bool withChange)
{
    std::vector<Column> list{column(Field::Number, QStringLiteral("No"), QStringLiteral("NO."), true),
                             column(Field::Name, QStringLiteral("Name"), QStringLiteral("NAME"), false),
                             column(Field::Sex, QStringLiteral("Sex"), QStringLiteral("SEX"), false),
                             column(Field::Stream, QStringLiteral("Stream"), QStringLiteral("STR"), false)};
    for (size_t i = 0; i < subjects.size(); ++i) {
        const QString& name = subjects[i].name;
        // Mark and position count as number columns although an absent paper puts "ABS" and "-" in
        // them, so numberInSheet describes the column and not each of its cells.
        Column mark = column(Field::Mark, name, name, true);
        Column grade = column(Field::MarkGrade, name + QStringLiteral(" Grade"), QString(), false);
        Column position = column(Field::MarkPosition, name + QStringLiteral(" Position"), QString(), true);
        mark.printedSubheading = QStringLiteral("Mks");
        grade.printedSubheading = QStringLiteral("Grd");
        position.printedSubheading = QStringLiteral("Pos");
        // The order of this list is the order in which rowOf writes a subject's cells. The index
        // is set before push_back, which stores a copy.
        for (Column* c : {&mark, &grade, &position}) {
            c->subject = i;
            list.push_back(*c);
        }
    }
    list.push_back(column(Field::Total, QStringLiteral("Total"), QStringLiteral("TOTAL"), true));
    list.push_back(column(Field::Average, QStringLiteral("Average"), QStringLiteral("AVG"), true));
    list.push_back(column(Field::Grade, QStringLiteral("Grade"), QStringLiteral("GRD"), false));
    list.push_back(column(Field::Position, QStringLiteral("Position"), QStringLiteral("POS"), true));
    if (withChange)
        list.push_back(column(Field::AverageChange, QStringLiteral("Change"), QStringLiteral("CHG"), true));
    return list;
}

QStringList ResultsColumns::printedRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                       const MarkOf& markOf, const Change& change)
{
    return rowOf(Form::Printed, subjects, pupil, markOf, change);
}

QStringList ResultsColumns::sheetRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                     const MarkOf& markOf, const Change& change)
{
    return rowOf(Form::Sheet, subjects, pupil, markOf, change);
}

QStringList ResultsColumns::headingsWithoutMarks(const std::vector<SchoolSubject>& subjects)
{
    QStringList headings;
    // Change is always asked for, so a file that has the column is read past it even when the
    // class now has no such column.
    for (const Column& c : columns(subjects, true)) {
        // For Mathematics alone the table has 12 columns; without No, Name and the mark 9 are
        // left, and "Class" makes 10 headings.
        if (c.field != Field::Number && c.field != Field::Name && c.field != Field::Mark)
            headings << c.sheetHeading;
    }
    headings << QStringLiteral("Class");
    return headings;
}
