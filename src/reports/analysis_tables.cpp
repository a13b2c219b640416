/*
 * Turns an exam analysis into eight tables of ready text cells. Each builder first adds its
 * columns and then appends rows in the same order, so a column added in one place needs its cell
 * in the other. Columns that come and go depend on `hasPrevious` and `scope`, and heading and row
 * make the same test. Ranking, grouping and choice of pupils are taken from the analysis as they
 * stand. of() sets the order of the tables, and shown() later looks up a single text for the
 * window.
 */
#include "reports/analysis_tables.h"

#include "exams/exam_progress.h"

#include <QCoreApplication>

// The texts are the documents' English; QT_TRANSLATE_NOOP marks them for the
// window, which shows the tables in its own language (AnalysisTables::shown).
namespace {

QString countText(int count) { return QString::number(count); }

// A missing change prints "-"; a change of zero is a value and is formatted like the others.
QString changeText(const std::optional<qint64>& tenths)
{
    return tenths ? ExamProgress::changeText(*tenths) : QStringLiteral("-");
}

// Builds a table column by column: heading, number or not, width.
struct Columns {
    AnalysisTables::Table table;
    // Entry i of the three lists describes column i, so they must grow together; adding a column
    // through this method keeps them equally long.
    void add(const QString& heading, bool numeric, double weight)
    {
        table.header << heading;
        table.numeric.push_back(numeric);
        table.weights.push_back(weight);
    }
};

// One row per subject, best means first. The change column stands last and exists only with an
// earlier exam, so the columns before it keep their places either way.
AnalysisTables::Table subjectsTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Subjects"));
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Rank")), true, 28);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Subject")), false, 80);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Mean")), true, 34);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Grade")), false, 30);
    // The row's counts are appended without their letters, so `grades` has to run in the order of
    // gradeLetters().
    for (const QString& letter : ExamAnalysis::gradeLetters())
        c.add(letter, true, 22);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "ABS")), true, 24);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No mark")), true, 30);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Best")), true, 30);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Best by")), false, 110);
    if (analysis.hasPrevious)
        c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Change")), true, 38);
    c.table.empty = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No subjects."));
    // subjectsByMean() gives indexes into `whole.subjects`; the subjects themselves are not moved,
    // and the table of means by group still lists them in their own order.
    for (size_t index : analysis.subjectsByMean()) {
        const ExamAnalysis::Subject& s = analysis.whole.subjects[index];
        // A rank of 0 stands for no rank and prints "-".
        QStringList row{s.rank ? QString::number(s.rank) : QStringLiteral("-"), s.name, s.meanText(), s.meanGrade()};
        for (int count : s.grades)
            row << countText(count);
        // All the names in `bestBy` share one cell, joined by commas; with no names the cell is
        // empty.
        row << countText(s.absent) << countText(s.noMark) << s.bestText() << s.bestBy.join(QStringLiteral(", "));
        if (analysis.hasPrevious)
            row << changeText(s.changeTenths);
        c.table.rows.push_back(row);
    }
    return c.table;
}

// The overall columns of a group: pupils, with marks, mean average and grade, the
// count of each overall grade, no marks, change.
void addOverallColumns(Columns& c, const ExamAnalysis& analysis)
{
    // Shared by the table of the whole and the table of its groups. overallRow() builds the cells,
    // so a column added here needs its cell there.
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Pupils")), true, 32);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "With marks")), true, 34);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Mean average")), true, 40);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Grade")), false, 30);
    for (const QString& letter : ExamAnalysis::gradeLetters())
        c.add(letter, true, 22);
    // Not marked for translation, unlike the headings around it.
    c.add(QStringLiteral("INC."), true, 24);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No marks")), true, 32);
    if (analysis.hasPrevious)
        c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Change")), true, 38);
}

// Leaves out the group's name, so the same cells serve the Overall table, which has no name
// column, and the groups' table, which puts the name in front.
QStringList overallRow(const ExamAnalysis::Group& group, const ExamAnalysis& analysis)
{
    const ExamAnalysis::Overall& o = group.overall;
    QStringList row{countText(o.pupils), countText(o.withMarks), o.meanText(), o.meanGrade()};
    for (int count : o.grades)
        row << countText(count);
    row << countText(o.noMarks());
    if (analysis.hasPrevious)
        row << changeText(o.changeTenths);
    return row;
}

// Needs no text for an empty table, because the row of the whole is added even when there are no
// pupils.
AnalysisTables::Table overallTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Overall"));
    addOverallColumns(c, analysis);
    c.table.rows.push_back(overallRow(analysis.whole, analysis));
    return c.table;
}

AnalysisTables::Table groupsTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = AnalysisTables::groupsWord(analysis);
    // The title is the plural from groupsWord(); the heading over the names needs the singular,
    // chosen by the same scope.
    c.add(analysis.scope == ExamAnalysis::Scope::School ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Class"))
                                                        : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Stream")),
          false, 70);
    addOverallColumns(c, analysis);
    c.table.empty = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No pupils."));
    // Adding the two lists joins them, which shifts the shared cells one column to the right,
    // behind the name.
    for (const ExamAnalysis::Group& group : analysis.groups)
        c.table.rows.push_back(QStringList{group.name} + overallRow(group, analysis));
    return c.table;
}

// A row per group and a column per subject. The headings come from the whole's subjects but the
// cells from the group's own list, so both must hold the same subjects in the same order,
// including those without a mean in a group.
AnalysisTables::Table groupMeansTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = analysis.scope == ExamAnalysis::Scope::School
                        ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Subject means by class"))
                        : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Subject means by stream"));
    c.add(analysis.scope == ExamAnalysis::Scope::School ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Class"))
                                                        : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Stream")),
          false, 70);
    for (const ExamAnalysis::Subject& subject : analysis.whole.subjects)
        c.add(subject.name, true, 40);
    c.table.empty = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No pupils."));
    for (const ExamAnalysis::Group& group : analysis.groups) {
        QStringList row{group.name};
        for (const ExamAnalysis::Subject& subject : group.subjects)
            row << subject.meanText();
        c.table.rows.push_back(row);
    }
    return c.table;
}

// Common start of the top ten and of the two tables of changes. The class is shown only for the
// whole school, since within one class it would be the same in each row.
void addPupilColumns(Columns& c, const ExamAnalysis& analysis)
{
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Rank")), true, 28);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No")), true, 30);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Name")), false, 130);
    if (analysis.scope == ExamAnalysis::Scope::School)
        c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Class")), false, 60);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Stream")), false, 45);
}

// Cells for addPupilColumns(), whose first column is the rank; `ranked` must be true with it, or
// the other cells move one column to the left.
QStringList pupilCells(const ExamAnalysis::Pupil& pupil, const ExamAnalysis& analysis, bool ranked)
{
    QStringList row;
    if (ranked)
        row << QString::number(pupil.rank);
    row << QString::number(pupil.no) << pupil.name;
    if (analysis.scope == ExamAnalysis::Scope::School)
        row << pupil.className;
    row << pupil.stream;
    return row;
}

AnalysisTables::Table topTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Top ten"));
    addPupilColumns(c, analysis);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Average")), true, 40);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Grade")), false, 30);
    c.table.empty = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No pupil has marks yet."));
    // The two last cells are appended to the list pupilCells() returns. One decimal is always
    // printed, so an average of 40 reads "40.0".
    for (const ExamAnalysis::Pupil& pupil : analysis.topTen)
        c.table.rows.push_back(pupilCells(pupil, analysis, true)
                               << QString::number(pupil.average, 'f', 1) << pupil.grade);
    return c.table;
}

// Serves both directions: `improved` picks the title, the text for an empty table and the list of
// pupils. The rows keep that list's order and ranks.
AnalysisTables::Table changeTable(const ExamAnalysis& analysis, bool improved)
{
    Columns c;
    c.table.title = improved ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Most improved"))
                             : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Dropped most"));
    addPupilColumns(c, analysis);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Previous")), true, 40);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Average")), true, 40);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Change")), true, 40);
    // Without an earlier exam both tables say that there is nothing to compare with; the other two
    // texts are for exams that were compared and gave no such pupil.
    c.table.empty =
        !analysis.hasPrevious ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No earlier exam to compare with."))
        : improved ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No pupil who sat both exams improved."))
                   : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No pupil who sat both exams dropped."));
    // `previousAverage` is already text and goes in as it is, while `average` is a number and is
    // formatted here.
    for (const ExamAnalysis::Pupil& pupil : improved ? analysis.improved : analysis.dropped)
        c.table.rows.push_back(pupilCells(pupil, analysis, true)
                               << pupil.previousAverage << QString::number(pupil.average, 'f', 1)
                               << ExamProgress::changeText(pupil.changeTenths));
    return c.table;
}

// A row for each missing mark, grouped by subject, so a pupil who lacks marks in three subjects
// appears three times.
AnalysisTables::Table missingTable(const ExamAnalysis& analysis)
{
    Columns c;
    c.table.title = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Missing marks"));
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Subject")), false, 80);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No")), true, 30);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Name")), false, 130);
    // Shown for a single class too, unlike in the tables that use addPupilColumns().
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Class")), false, 60);
    c.add(QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Stream")), false, 45);
    c.table.empty = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "No marks are missing."));
    for (const ExamAnalysis::Missing& missing : analysis.missing) {
        for (const ExamAnalysis::Pupil& pupil : missing.pupils)
            c.table.rows.push_back(
                {missing.subject, QString::number(pupil.no), pupil.name, pupil.className, pupil.stream});
    }
    return c.table;
}

}  // namespace

QString AnalysisTables::groupsWord(const ExamAnalysis& analysis)
{
    return analysis.scope == ExamAnalysis::Scope::School
               ? QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Classes"))
               : QStringLiteral(QT_TRANSLATE_NOOP("AnalysisTables", "Streams"));
}

// All eight tables are returned, in this order, even when some have no rows; those carry their
// `empty` text instead.
std::vector<AnalysisTables::Table> AnalysisTables::of(const ExamAnalysis& analysis)
{
    return {subjectsTable(analysis),      overallTable(analysis), groupsTable(analysis),
            groupMeansTable(analysis),    topTable(analysis),     changeTable(analysis, true),
            changeTable(analysis, false), missingTable(analysis)};
}

QString AnalysisTables::shown(const QString& text)
{
    // translate() returns its source text when it finds no translation, which lets names and
    // grades through unchanged. The English text is the key, so a heading reworded above needs its
    // translation entry renewed.
    return QCoreApplication::translate("AnalysisTables", text.toUtf8().constData());
}
