#include "spreadsheets/marks_import.h"

#include "models/database_error.h"
#include "models/student_mark.h"
#include "results/grading.h"
#include "results/marks_service.h"
#include "results/pupil_marks.h"
#include "results/student_directory.h"
#include "spreadsheets/spreadsheet_text.h"
#include "store/database_service.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Columns an export writes that carry no mark.
const QStringList& passedOverColumns()
{
    static const QStringList names{QStringLiteral("Sex"),   QStringLiteral("Stream"),  QStringLiteral("Class"),
                                   QStringLiteral("Total"), QStringLiteral("Average"), QStringLiteral("Grade"),
                                   QStringLiteral("Position")};
    return names;
}

std::optional<qint64> readPupilNumber(const QString& text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    // Some spreadsheets write whole numbers as 12.0.
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return qint64(value);
    return std::nullopt;
}

}  // namespace

MarksImport::MarksImport(const CsvFile& file, qint64 classId)
{
    if (!file.ok()) {
        m_check.addFileProblem(0, -1, file.error());
        return;
    }
    m_check.headers = file.headers();
    for (const SchoolClass& schoolClass : DatabaseService::getClasses()) {
        if (schoolClass.id == classId) {
            m_class = schoolClass;
            break;
        }
    }
    if (!m_class.id) {
        m_check.addFileProblem(0, -1, QStringLiteral("The class to import marks for no longer exists."));
        return;
    }
    m_subjects = DatabaseService::getSubjects(classId);
    QStringList subjectNames;
    for (const SchoolSubject& subject : m_subjects)
        subjectNames.append(subject.name);

    // What each header column holds.
    int numberColumn = -1;
    int nameColumn = -1;
    int nameParts[3] = {-1, -1, -1};  // first, middle, surname
    const QStringList partNames{QStringLiteral("First Name"), QStringLiteral("Middle Name"), QStringLiteral("Surname")};
    std::vector<int> subjectColumn(m_subjects.size(), -1);
    for (int i = 0; i < m_check.headers.size(); ++i) {
        const QString& header = m_check.headers.at(i);
        if (header.isEmpty())
            continue;
        const auto claim = [&](int& slot, const QString& name) {
            if (slot >= 0)
                m_check.addFileProblem(1, i, QStringLiteral("the column \"%1\" is already column %2.").arg(name).arg(slot + 1));
            else
                slot = i;
        };
        if (const int subject = SpreadsheetText::indexOfName(subjectNames, header); subject >= 0) {
            claim(subjectColumn[size_t(subject)], subjectNames.at(subject));
        } else if (SpreadsheetText::sameName(header, QStringLiteral("No"))) {
            claim(numberColumn, QStringLiteral("No"));
        } else if (SpreadsheetText::sameName(header, QStringLiteral("Name"))) {
            claim(nameColumn, QStringLiteral("Name"));
        } else if (const int part = SpreadsheetText::indexOfName(partNames, header); part >= 0) {
            claim(nameParts[part], partNames.at(part));
        } else if (SpreadsheetText::indexOfName(passedOverColumns(), header) >= 0) {
            continue;
        } else {
            // "Mathematics Grade", "Mathematics Position": the export's own columns.
            bool derived = false;
            for (const QString& subject : subjectNames) {
                for (const char* suffix : {" Grade", " Position"}) {
                    if (SpreadsheetText::sameName(header, subject + QLatin1String(suffix)))
                        derived = true;
                }
            }
            if (!derived)
                m_check.addFileProblem(1, i, QStringLiteral("%1 has no subject named \"%2\" (its subjects: %3).")
                                                 .arg(m_class.name, header,
                                                      subjectNames.isEmpty() ? QStringLiteral("none")
                                                                             : subjectNames.join(QStringLiteral(", "))));
        }
    }
    const bool byNumber = numberColumn >= 0;
    const bool byParts = nameParts[0] >= 0 && nameParts[2] >= 0;
    if (!byNumber && nameColumn < 0 && !byParts)
        m_check.addFileProblem(1, -1, QStringLiteral("a column \"No\" (the pupil number) or \"Name\" is needed to find "
                                                     "each pupil."));
    if (std::all_of(subjectColumn.begin(), subjectColumn.end(), [](int column) { return column < 0; }))
        m_check.addFileProblem(1, -1, QStringLiteral("no column is named after a subject of %1.").arg(m_class.name));
    if (file.rows().empty())
        m_check.addFileProblem(0, -1, QStringLiteral("The file has no pupils below its row of column names."));

    const std::vector<StudentRecord> pupils = StudentDirectory::loadAll();
    QHash<qint64, size_t> byNo;
    QHash<QString, std::vector<size_t>> byName;  // case-folded full name
    for (size_t i = 0; i < pupils.size(); ++i) {
        byNo.insert(pupils[i].no, i);
        byName[SpreadsheetText::key(pupils[i].fullName())].push_back(i);
    }
    // Stored marks as the form shows them ("ABS" included), for the subjects the file leaves out.
    std::map<std::pair<qint64, qint64>, QString> stored;
    for (const StudentMark& mark : DatabaseService::getAllMarksForClass(classId))
        stored[{mark.student_id, mark.subject_id}] = Grading::storedFieldText(mark);
    QHash<qint64, int> earlierRows;  // pupil id -> row

    for (const CsvFile::Row& fileRow : file.rows()) {
        ImportCheck::Row row{fileRow.number, fileRow.cells, {}};
        const auto cell = [&](int column) {
            return column < 0 ? QString() : SpreadsheetText::cleanCell(fileRow.cells.value(column));
        };
        SpreadsheetText::checkStrayCells(m_check, row);

        // Find the pupil.
        const StudentRecord* pupil = nullptr;
        if (byNumber) {
            const QString text = cell(numberColumn);
            const std::optional<qint64> number = readPupilNumber(text);
            if (!number)
                m_check.addProblem(row, numberColumn,
                                   text.isEmpty() ? QStringLiteral("the pupil number is missing.")
                                                  : QStringLiteral("\"%1\" is not a pupil number.").arg(text));
            else if (!byNo.contains(*number))
                m_check.addProblem(row, numberColumn, QStringLiteral("no pupil has the number %1.").arg(*number));
            else
                pupil = &pupils[byNo.value(*number)];
            if (pupil && pupil->class_name != m_class.name) {
                m_check.addProblem(row, numberColumn, QStringLiteral("%1 (No %2) is in %3, not in %4.")
                                                          .arg(pupil->fullName().simplified())
                                                          .arg(pupil->no)
                                                          .arg(pupil->class_name.isEmpty() ? QStringLiteral("no class")
                                                                                           : pupil->class_name,
                                                               m_class.name));
                pupil = nullptr;
            }
        } else if (nameColumn >= 0 || byParts) {
            const int column = nameColumn >= 0 ? nameColumn : nameParts[0];
            const QString name = nameColumn >= 0
                                     ? cell(nameColumn)
                                     : QStringList{cell(nameParts[0]), cell(nameParts[1]), cell(nameParts[2])}.join(
                                           QLatin1Char(' '));
            std::vector<size_t> inClass;
            QStringList otherClasses;
            for (size_t index : byName.value(SpreadsheetText::key(name))) {
                if (pupils[index].class_name == m_class.name)
                    inClass.push_back(index);
                else
                    otherClasses.append(pupils[index].class_name);
            }
            if (name.simplified().isEmpty())
                m_check.addProblem(row, column, QStringLiteral("the pupil's name is missing."));
            else if (inClass.size() == 1)
                pupil = &pupils[inClass.front()];
            else if (inClass.size() > 1)
                m_check.addProblem(row, column, QStringLiteral("%1 pupils of %2 are named \"%3\"; add the column \"No\" "
                                                               "to tell them apart.")
                                                    .arg(inClass.size())
                                                    .arg(m_class.name, name.simplified()));
            else if (!otherClasses.isEmpty())
                m_check.addProblem(row, column, QStringLiteral("%1 is in %2, not in %3.")
                                                    .arg(name.simplified(), otherClasses.first(), m_class.name));
            else
                m_check.addProblem(row, column, QStringLiteral("no pupil named \"%1\" is registered.").arg(name.simplified()));
        }
        if (pupil && earlierRows.contains(*pupil->id)) {
            m_check.addRowProblem(row, QStringLiteral("%1 (No %2) is already on row %3.")
                                           .arg(pupil->fullName().simplified())
                                           .arg(pupil->no)
                                           .arg(earlierRows.value(*pupil->id)));
            pupil = nullptr;
        } else if (pupil) {
            earlierRows.insert(*pupil->id, row.number);
        }

        // Read every mark as the form reads its fields.
        QStringList fieldTexts;
        for (size_t s = 0; s < m_subjects.size(); ++s) {
            if (subjectColumn[s] < 0) {
                const auto kept = pupil ? stored.find({*pupil->id, *m_subjects[s].id}) : stored.end();
                fieldTexts.append(kept == stored.end() ? QString() : kept->second);
                continue;
            }
            const QString text = fileRow.cells.value(subjectColumn[s]);
            const QString message = Grading::validate(text, m_subjects[s].max_marks);
            if (!message.isEmpty())
                m_check.addProblem(row, subjectColumn[s],
                                   QStringLiteral("\"%1\" is not a mark: %2.").arg(text.trimmed(), message));
            fieldTexts.append(text);
        }

        if (pupil && row.good())
            m_entries.push_back(Entry{*pupil, fieldTexts});
        m_check.rows.push_back(row);
    }
}

int MarksImport::apply() const
{
    if (!m_check.fileProblems.empty() || m_entries.empty())
        return 0;
    // The marks grid's save: every pupil's complete form save and one re-rank of the
    // class, in one transaction.
    std::vector<PupilMarks> pupils;
    pupils.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        pupils.push_back(PupilMarks{*entry.pupil.id, entry.fieldTexts});
    try {
        MarksService::saveClassMarks(*m_class.id, pupils);
    } catch (const InvalidMarksError& error) {
        // The class was changed (a subject added or removed, a pupil moved) between
        // the check and the import: the rows checked no longer fit, and nothing was written.
        throw DatabaseError(QStringLiteral("%1 was changed since the file was checked (%2). Check the file again.")
                                .arg(m_class.name, QString::fromUtf8(error.what()))
                                .toStdString());
    }
    return int(m_entries.size());
}
