#include "spreadsheets/results_export.h"

#include "models/student_mark.h"
#include "models/student_record.h"
#include "results/grading.h"
#include "results/student_directory.h"
#include "store/database_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <xlsxwriter.h>

namespace {

QString numberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString csvCell(const QString& cell, bool numeric)
{
    QString text = cell;
    if (!numeric && !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char(';'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// A worksheet name may hold at most 31 characters and none of []:*?/\ .
QString sheetNameFor(const QString& className)
{
    QString name;
    for (const QChar c : className) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name.append(c);
    }
    name = name.trimmed().left(31);
    return name.isEmpty() || name.startsWith(QLatin1Char('\'')) ? QStringLiteral("Results") : name;
}

}  // namespace

std::optional<ResultsExport::Format> ResultsExport::formatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    if (suffix == QLatin1String("xlsx"))
        return Format::Xlsx;
    return std::nullopt;
}

ResultsExport::Table ResultsExport::table(qint64 classId)
{
    Table table;
    const QString className = DatabaseService::className(classId).value_or(QString());
    const std::vector<SchoolSubject> subjects = DatabaseService::getSubjects(classId);
    table.header = QStringList{QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Sex"), QStringLiteral("Stream")};
    table.numeric = {true, false, false, false};
    for (const SchoolSubject& subject : subjects) {
        table.header << subject.name << subject.name + QStringLiteral(" Grade") << subject.name + QStringLiteral(" Position");
        table.numeric.insert(table.numeric.end(), {true, false, true});
    }
    table.header << QStringLiteral("Total") << QStringLiteral("Average") << QStringLiteral("Grade")
                 << QStringLiteral("Position");
    table.numeric.insert(table.numeric.end(), {true, true, false, true});

    std::map<std::pair<qint64, qint64>, StudentMark> marks;  // the last row wins, as on the reports
    for (const StudentMark& mark : DatabaseService::getAllMarksForClass(classId))
        marks[{mark.student_id, mark.subject_id}] = mark;
    for (const StudentRecord& pupil : StudentDirectory::loadAll()) {
        if (pupil.class_name != className || !pupil.hasMarks() || className.isEmpty())
            continue;
        QStringList row{QString::number(pupil.no), pupil.fullName().simplified(), pupil.sex, pupil.stream};
        for (const SchoolSubject& subject : subjects) {
            const auto found = marks.find({*pupil.id, subject.id.value_or(0)});
            if (found == marks.end())
                row << QString() << QString() << QString();
            else if (Grading::isAbsent(found->second))  // as the report card shows it, and as an import reads it back
                row << Grading::kAbsent << found->second.grade << QStringLiteral("-");
            else
                row << numberText(found->second.marks) << found->second.grade << QString::number(found->second.position);
        }
        row << numberText(pupil.total) << QString::number(pupil.average, 'f', 1) << pupil.overall_grade
            << QString::number(pupil.overall_position);
        table.rows.push_back(row);
    }
    return table;
}

QByteArray ResultsExport::csvBytes(const Table& table)
{
    QByteArray bytes("\xEF\xBB\xBF");
    const auto addLine = [&](const QStringList& cells) {
        QStringList quoted;
        for (int i = 0; i < cells.size(); ++i)
            quoted.append(csvCell(cells.at(i), size_t(i) < table.numeric.size() && table.numeric[size_t(i)]));
        bytes += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    addLine(table.header);
    for (const QStringList& row : table.rows)
        addLine(row);
    return bytes;
}

QString ResultsExport::write(qint64 classId, const QString& path)
{
    const std::optional<Format> format = formatFor(path);
    if (!format)
        return QStringLiteral("the file name must end in .csv or .xlsx");
    const Table results = table(classId);
    if (*format == Format::Xlsx)
        return writeXlsx(results, sheetNameFor(DatabaseService::className(classId).value_or(QString())), path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(csvBytes(results));
    if (!file.commit())
        return file.errorString();
    return {};
}

QString ResultsExport::writeXlsx(const Table& table, const QString& sheetName, const QString& path)
{
    // The workbook is written beside the target under a temporary name and renamed
    // over it only when complete, so a failure never leaves half a workbook.
    const QFileInfo target(path);
    QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!partial.open())
        return partial.errorString();
    const QByteArray partialPath = QFile::encodeName(partial.fileName());
    partial.close();
    // A temporary file is private to its owner; the export is an ordinary document.
    QFile::setPermissions(partial.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);

    lxw_workbook* workbook = workbook_new(partialPath.constData());
    if (!workbook)
        return QStringLiteral("the workbook could not be created");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_error status = LXW_NO_ERROR;
    const auto writeRow = [&](lxw_row_t r, const QStringList& cells, lxw_format* format) {
        for (int c = 0; c < cells.size() && status == LXW_NO_ERROR; ++c) {
            const QString& cell = cells.at(c);
            if (cell.isEmpty())
                continue;
            const bool numeric = format == nullptr && size_t(c) < table.numeric.size() && table.numeric[size_t(c)];
            bool isNumber = false;
            const double value = numeric ? cell.toDouble(&isNumber) : 0;
            status = isNumber ? worksheet_write_number(sheet, r, lxw_col_t(c), value, nullptr)
                              : worksheet_write_string(sheet, r, lxw_col_t(c), cell.toUtf8().constData(), format);
        }
    };
    writeRow(0, table.header, bold);
    for (size_t r = 0; r < table.rows.size(); ++r)
        writeRow(lxw_row_t(r + 1), table.rows[r], nullptr);
    if (table.header.size() > 1)
        worksheet_set_column(sheet, 1, 1, 28, nullptr);
    const lxw_error closed = workbook_close(workbook);
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(status));
    if (std::rename(partialPath.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    partial.setAutoRemove(false);
    return {};
}
