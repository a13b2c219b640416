#include "spreadsheets/results_export.h"

#include "models/student_mark.h"
#include "models/student_record.h"
#include "platform/replacement_file.h"
#include "pupils/student_directory.h"
#include "reports/report_state.h"
#include "reports/results_columns.h"
#include "spreadsheets/workbook_bytes.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString csvCell(const QString& cell, bool numeric)
{
    QString text = cell;
    // A leading apostrophe is escaped too, so the import, which takes one away, gives
    // back the text as stored.
    if (!numeric && !text.isEmpty() && QStringLiteral("=+-@'").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char(';'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// Characters as a workbook counts them for its limits: code points, a pair of
// surrogates being one.
qsizetype characters(const QString& text)
{
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

QString thousands(qint64 value) { return QLocale(QLocale::English).toString(value); }

// Drops spaces and apostrophes from both ends until neither is left.
QString tidySheetName(QString name)
{
    for (;;) {
        const QString before = name;
        name = name.trimmed();
        while (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        while (name.endsWith(QLatin1Char('\'')))
            name.chop(1);
        if (name == before)
            return name;
    }
}

}  // namespace

QString ResultsExport::sheetNameFor(const QString& className)
{
    QString name;
    for (const QChar c : className) {
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.category() != QChar::Other_Control)
            name.append(c);
    }
    name = tidySheetName(name);
    if (name.size() > kMaxSheetName) {
        // Cut between whole characters as the reader sees them: never inside a
        // surrogate pair, nor between a letter and its accent.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
        finder.setPosition(kMaxSheetName);
        if (!finder.isAtBoundary())
            finder.toPreviousBoundary();
        name = tidySheetName(name.left(std::max<qsizetype>(finder.position(), 0)));
    }
    if (name.isEmpty() || name.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Results");
    return name;
}

std::optional<ResultsExport::Format> ResultsExport::formatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    if (suffix == QLatin1String("xlsx"))
        return Format::Xlsx;
    return std::nullopt;
}

// The table of one class's results from a report state, whichever exam it was read
// from: its pupils (in pupil-list order) with marks, and the Change column when a
// pupil has an earlier exam.
ResultsExport::Table ResultsExport::tableOf(const ReportState& state)
{
    const QString className = state.className();
    ResultsExport::Table table;
    table.className = className;
    for (const ResultsColumns::Column& column : ResultsColumns::columns(state.subjects, state.hasChangeColumn())) {
        table.header << column.sheetHeading;
        table.numeric.push_back(column.numberInSheet);
    }
    // The remarks as the cards print them, under the headings the marks import reads.
    table.header << QStringLiteral("Class Teacher Remark") << QStringLiteral("Head Teacher Remark");
    table.numeric.insert(table.numeric.end(), {false, false});
    std::map<std::pair<qint64, qint64>, StudentMark> marks;  // the last row wins, as on the reports
    for (const StudentMark& mark : state.marks)
        marks[{mark.student_id, mark.subject_id}] = mark;
    for (const StudentRecord& pupil : state.pupils) {
        if (pupil.class_name != className || !pupil.hasMarks() || className.isEmpty() || !pupil.id)
            continue;
        table.rows.push_back(ResultsColumns::sheetRow(
            state.subjects, pupil,
            [&](const SchoolSubject& subject) {
                const auto found = marks.find({*pupil.id, subject.id.value_or(0)});
                return found == marks.end() ? nullptr : &found->second;
            },
            state.changeOf(pupil)));
        const PrintedRemarks* remarks = state.remarksOf(pupil);
        table.rows.back() << (remarks ? remarks->class_teacher : QString())
                          << (remarks ? remarks->head_teacher : QString());
    }
    return table;
}

ResultsExport::Table ResultsExport::table(qint64 classId)
{
    // One moment of the records: a save committed between the reads of the marks and
    // of the pupils would otherwise give a row whose total is not the sum of its marks.
    ReadTransaction moment(RecordsFile::connection());
    ReportState state;
    state.profile = ProfileStore::first();
    if (const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId))
        state.classes = {*schoolClass};
    state.selectedClassId = classId;
    state.subjects = StructureStore::subjects(classId);
    const QString className = state.className();
    for (StudentRecord& pupil : StudentDirectory::loadAll()) {
        if (pupil.class_name == className)
            state.pupils.push_back(std::move(pupil));
    }
    state.marks = MarksStore::classMarks(classId);
    state.readProgress();
    state.readRemarks();
    return tableOf(state);
}

std::optional<ResultsExport::Table> ResultsExport::examTable(qint64 examId)
{
    ReportState state;
    if (!state.loadExam(examId))
        return std::nullopt;
    return tableOf(state);
}

QByteArray ResultsExport::csvBytes(const Table& table)
{
    QByteArray bytes("\xEF\xBB\xBF");
    // The header row is text in every column: a subject named "=SUM(A1)" heads a
    // column of numbers, and is escaped like any text cell.
    const auto addLine = [&](const QStringList& cells, bool header) {
        QStringList quoted;
        for (int i = 0; i < cells.size(); ++i)
            quoted.append(
                csvCell(cells.at(i), !header && size_t(i) < table.numeric.size() && table.numeric[size_t(i)]));
        bytes += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    addLine(table.header, true);
    for (const QStringList& row : table.rows)
        addLine(row, false);
    return bytes;
}

QString ResultsExport::write(qint64 classId, const QString& path)
{
    if (!formatFor(path))
        return QStringLiteral("the file name must end in .csv or .xlsx");
    return writeTable(table(classId), path);
}

QString ResultsExport::writeTable(const Table& results, const QString& path)
{
    const std::optional<Format> format = formatFor(path);
    if (!format)
        return QStringLiteral("the file name must end in .csv or .xlsx");
    QByteArray bytes;
    if (*format == Format::Xlsx) {
        const QString problem = xlsxBytes(results, sheetNameFor(results.className), &bytes);
        if (!problem.isEmpty())
            return problem;
    } else {
        bytes = csvBytes(results);
    }
    // Written beside the target under a temporary name, every byte checked, flushed,
    // and renamed over it only when whole: a failure (a full disk) leaves no file,
    // whole or partial, and a file already there as it was.
    try {
        ReplacementFile file(path, ReplacementFile::kDocument);
        file.write(bytes);
        file.commit();
    } catch (const ReplacementFile::Failure& failure) {
        return failure.reason();
    }
    return {};
}

QString ResultsExport::xlsxBytes(const Table& table, const QString& sheetName, QByteArray* bytes)
{
    // A workbook cell holds at most kMaxCellCharacters; say whose text is longer
    // before the library refuses it without a word about where.
    const auto tooLong = [&](const QString& cell) { return characters(cell) > kMaxCellCharacters; };
    for (const QString& heading : table.header) {
        if (tooLong(heading))
            return QStringLiteral("the column heading \"%1…\" has %2 characters, more than the %3 a workbook cell "
                                  "holds; export as .csv instead")
                .arg(heading.left(40), thousands(characters(heading)), thousands(kMaxCellCharacters));
    }
    for (const QStringList& row : table.rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (!tooLong(row.at(c)))
                continue;
            const QString what =
                c == 1 ? QStringLiteral("the name") : QStringLiteral("the %1").arg(table.header.value(c));
            return QStringLiteral("%1 of No %2 has %3 characters, more than the %4 a workbook cell holds; shorten it "
                                  "in Register, or export as .csv instead")
                .arg(what, row.value(0), thousands(characters(row.at(c))), thousands(kMaxCellCharacters));
        }
    }

    WorkbookBytes::Sheet sheet{sheetName, table.header, table.rows, table.numeric, {}};
    if (table.header.size() > 1)
        sheet.columnWidths[1] = 28;
    return WorkbookBytes::build({sheet}, bytes);
}
