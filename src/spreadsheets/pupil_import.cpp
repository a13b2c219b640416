/*
 * Turns a parsed CSV file into pupil records in two steps. The constructor does all the checking:
 * it maps the file's headings to the known columns, loads classes, streams and registered pupils
 * once, then runs each row through the same checks, collecting problems instead of stopping at the
 * first. Problems go into m_check, and each checked row leaves either a record or an empty slot in
 * m_records. apply() reads only those two members and hands the good records to StudentService.
 */
#include "spreadsheets/pupil_import.h"

#include "pupils/school_names.h"
#include "pupils/student_directory.h"
#include "pupils/student_service.h"
#include "spreadsheets/spreadsheet_text.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <QHash>
#include <map>

namespace {

// These values index both at[] in the constructor and the list in columns(), so the two orders
// must match. A new column goes before ColumnCount and at the same place in that list.
enum Column { FirstName, MiddleName, Surname, Sex, Class, Stream, ColumnCount };

struct ClassInfo {
    QString name;
    QStringList streams;
};

}  // namespace

const QStringList& PupilImport::columns()
{
    static const QStringList names{QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                                   QStringLiteral("Surname"),    QStringLiteral("Sex"),
                                   QStringLiteral("Class"),      QStringLiteral("Stream")};
    return names;
}

PupilImport::PupilImport(const CsvFile& file)
{
    if (!file.ok()) {
        m_check.addFileProblem(0, -1, file.error());
        return;
    }
    m_check.headers = file.headers();

    // Which header column holds each of ours.
    int at[ColumnCount];
    // -1 stands for "no such column", since 0 is the file's first column.
    std::fill(std::begin(at), std::end(at), -1);
    for (int i = 0; i < m_check.headers.size(); ++i) {
        const QString& header = m_check.headers.at(i);
        // A column without a heading is no problem here; its cells fill no field of the record.
        if (header.isEmpty())
            continue;
        const int known = SpreadsheetText::indexOfName(columns(), header);
        if (known < 0) {
            // Both texts go into one arg() call, so a heading that itself contains "%2" is shown
            // as typed.
            m_check.addFileProblem(1, i,
                                   QCoreApplication::translate(
                                       "PupilImport", "\"%1\" is not a column of a pupil list; the columns are %2.")
                                       .arg(header, columns().join(QStringLiteral(", "))));
        } else if (at[known] >= 0) {
            // The first column of a name keeps its place. With "Surname" in the second and fourth
            // columns, at[Surname] stays 1, and the message on index 3 says "already column 2",
            // counting from 1.
            m_check.addFileProblem(1, i,
                                   QCoreApplication::translate("PupilImport", "the column \"%1\" is already column %2.")
                                       .arg(columns().at(known))
                                       .arg(at[known] + 1));
        } else {
            at[known] = i;
        }
    }
    for (int column = 0; column < ColumnCount; ++column) {
        if (at[column] < 0 && column != MiddleName)
            m_check.addFileProblem(
                1, -1,
                QCoreApplication::translate("PupilImport", "the column \"%1\" is missing.").arg(columns().at(column)));
    }
    if (file.rows().empty())
        m_check.addFileProblem(
            0, -1, QCoreApplication::translate("PupilImport", "The file has no pupils below its row of column names."));

    // Read once before the rows; the vector must not grow after this, because each row points into
    // it.
    std::vector<ClassInfo> classes;
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        ClassInfo info{schoolClass.name, {}};
        if (schoolClass.id) {
            for (const SchoolStream& stream : StructureStore::streams(*schoolClass.id))
                info.streams.append(stream.name);
        }
        classes.push_back(info);
    }
    // Full names already registered, per class: "class\nfull name", case-folded.
    QHash<QString, qint64> registered;
    for (const StudentRecord& pupil : StudentDirectory::loadAll())
        registered.insert(
            SpreadsheetText::key(pupil.class_name) + QLatin1Char('\n') + SpreadsheetText::key(pupil.fullName()),
            pupil.no);
    QHash<QString, int> earlierRows;

    for (const CsvFile::Row& fileRow : file.rows()) {
        ImportCheck::Row row{fileRow.number, fileRow.cells, {}};
        // Gives an empty text for a column the file lacks, so a file without "Middle Name" needs
        // no special case.
        const auto cell = [&](Column column) {
            return at[column] < 0 ? QString() : SpreadsheetText::cleanCell(fileRow.cells.value(at[column]));
        };
        SpreadsheetText::checkRowCells(m_check, row, fileRow.cellCount);
        StudentRecord record;
        record.name = cell(FirstName);
        record.middle_name = cell(MiddleName);
        record.surname = cell(Surname);
        // Here and below, the at[...] >= 0 test keeps a missing column from being reported again
        // on every row; it is already one problem of the file.
        if (at[FirstName] >= 0 && record.name.isEmpty())
            m_check.addProblem(row, at[FirstName],
                               QCoreApplication::translate("PupilImport", "the first name is missing."));
        if (at[Surname] >= 0 && record.surname.isEmpty())
            m_check.addProblem(row, at[Surname], QCoreApplication::translate("PupilImport", "the surname is missing."));

        // Upper-cased before the test, so "f" is stored as "F", while the message below quotes the
        // cell before that change.
        record.sex = cell(Sex).toUpper();
        if (at[Sex] >= 0 && record.sex != QLatin1String("M") && record.sex != QLatin1String("F"))
            m_check.addProblem(
                row, at[Sex],
                record.sex.isEmpty()
                    ? QCoreApplication::translate("PupilImport", "the sex is missing (M or F).")
                    : QCoreApplication::translate("PupilImport", "the sex must be M or F, not \"%1\".").arg(cell(Sex)));

        const QString className = cell(Class);
        const ClassInfo* schoolClass = nullptr;
        for (const ClassInfo& info : classes) {
            if (SchoolNames::same(info.name, className)) {
                schoolClass = &info;
                break;
            }
        }
        if (at[Class] >= 0 && !schoolClass) {
            m_check.addProblem(
                row, at[Class],
                className.isEmpty()
                    ? QCoreApplication::translate("PupilImport", "the class is missing.")
                    : QCoreApplication::translate("PupilImport", "there is no class named \"%1\".").arg(className));
        }
        const QString stream = cell(Stream);
        if (schoolClass) {
            // Class and stream are taken in the school's own spelling, not the file's, so the
            // record agrees with the stored names.
            record.class_name = schoolClass->name;
            const int known = SpreadsheetText::indexOfName(schoolClass->streams, stream);
            if (known >= 0) {
                record.stream = schoolClass->streams.at(known);
            } else if (schoolClass->streams.isEmpty() && (stream.isEmpty() || stream == QLatin1String("A"))) {
                // A class without streams registers its pupils in stream "A", as the form does.
                record.stream = QStringLiteral("A");
            } else if (at[Stream] >= 0) {
                QString message;
                if (schoolClass->streams.isEmpty())
                    message = QCoreApplication::translate("PupilImport", "%1 has no streams; leave the stream empty.")
                                  .arg(schoolClass->name);
                else if (stream.isEmpty())
                    message = QCoreApplication::translate("PupilImport", "the stream is missing (%1 has %2).")
                                  .arg(schoolClass->name, schoolClass->streams.join(QStringLiteral(", ")));
                else
                    message = QCoreApplication::translate("PupilImport", "%1 has no stream \"%2\" (its streams: %3).")
                                  .arg(schoolClass->name, stream, schoolClass->streams.join(QStringLiteral(", ")));
                m_check.addProblem(row, at[Stream], message);
            }
        }

        // Without a class and both names the key would be incomplete, and unfinished rows could
        // pass for the same pupil. A row with another fault, such as a wrong sex, is still noted.
        // Only the first row of a pupil is kept: with copies on rows 2, 5 and 9, both 5 and 9 name
        // row 2.
        if (schoolClass && !record.name.isEmpty() && !record.surname.isEmpty()) {
            const QString key =
                SpreadsheetText::key(record.class_name) + QLatin1Char('\n') + SpreadsheetText::key(record.fullName());
            if (registered.contains(key))
                m_check.addRowProblem(
                    row, QCoreApplication::translate("PupilImport", "%1 is already registered in %2 (No %3).")
                             .arg(record.fullName().simplified(), record.class_name)
                             .arg(registered.value(key)));
            else if (earlierRows.contains(key))
                m_check.addRowProblem(row,
                                      QCoreApplication::translate("PupilImport", "the same pupil is already on row %1.")
                                          .arg(earlierRows.value(key)));
            else
                earlierRows.insert(key, row.number);
        }

        // Must follow every check of the row, since any problem added above decides good(). Both
        // lists grow together, so an index means the same row in each.
        m_records.push_back(row.good() ? std::optional<StudentRecord>(record) : std::nullopt);
        m_check.rows.push_back(row);
    }
}

std::vector<StudentRecord> PupilImport::apply() const
{
    // One problem of the file stops the whole import, whereas a problem of a row only leaves that
    // row out: of ten rows with two bad ones, eight are registered.
    if (!m_check.fileProblems.empty())
        return {};
    std::vector<StudentRecord> records;
    for (const std::optional<StudentRecord>& record : m_records) {
        if (record)
            records.push_back(*record);
    }
    return StudentService::registerStudents(std::move(records));
}
