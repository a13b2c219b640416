/*
 * Checks a file of marks and remarks against one class, then writes what passed. The constructor
 * matches the header to the subjects, finds the pupil of every row and collects problems in
 * m_check; rows with a pupil and no problem become m_entries. apply() works from m_entries and
 * m_fileSubjects, not from the file, and reads the class again inside one transaction, because the
 * records may have changed since the check. Marks are saved before remarks, since a remark is
 * compared with the default for the pupil's new grade.
 */
#include "spreadsheets/marks_import.h"

#include "marks/grading.h"
#include "marks/marks_service.h"
#include "marks/pupil_marks.h"
#include "models/database_error.h"
#include "pupils/student_directory.h"
#include "remarks/remark_service.h"
#include "reports/results_columns.h"
#include "spreadsheets/spreadsheet_text.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Takes "12" as it is and "12.0" as 12; "12.5", an empty text and words give no value.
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

// Problems are collected, not thrown. The two early returns, for an unreadable file and a class
// not found, leave m_openedOn unset, and apply() then does nothing.
MarksImport::MarksImport(const CsvFile& file, qint64 classId)
{
    if (!file.ok()) {
        // Row 0 with index -1 means the file as a whole, so the message is shown without a row or
        // column.
        m_check.addFileProblem(0, -1, file.error());
        return;
    }
    m_check.headers = file.headers();
    // First, before the class, its subjects and pupils are read: a close that commits
    // after this moment makes the write refuse, whatever the check below saw.
    const OpenedExam openedOn = OpenedExam::of(classId);
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (schoolClass.id == classId) {
            m_class = schoolClass;
            break;
        }
    }
    if (!m_class.id) {
        m_check.addFileProblem(
            0, -1, QCoreApplication::translate("MarksImport", "The class to import marks for no longer exists."));
        return;
    }
    // Set only once the class is found, though taken earlier; apply() treats an unset value as
    // nothing to import.
    m_openedOn = openedOn;
    m_check.destination = QCoreApplication::translate("MarksImport", "The marks go into %1's current exam, \"%2\".")
                              .arg(m_class.name, OpenedExam::currentHeading(classId));
    m_subjects = StructureStore::subjects(classId);
    QStringList subjectNames;
    for (const SchoolSubject& subject : m_subjects)
        subjectNames.append(subject.name);

    // What each header column holds.
    int numberColumn = -1;
    int nameColumn = -1;
    int nameParts[3] = {-1, -1, -1};  // first, middle, surname
    // In the order of the slots in nameParts: the index found in this list picks the slot.
    // remarkNames and remarkColumn are paired the same way.
    const QStringList partNames{QStringLiteral("First Name"), QStringLiteral("Middle Name"), QStringLiteral("Surname")};
    // Runs parallel to m_subjects; -1 marks a subject the file has no column for.
    std::vector<int> subjectColumn(m_subjects.size(), -1);
    int remarkColumn[2] = {-1, -1};  // class teacher's, head teacher's
    const QStringList remarkNames{QStringLiteral("Class Teacher Remark"), QStringLiteral("Head Teacher Remark")};
    // The results export's own columns that carry no mark ("Sex", "Mathematics Grade",
    // "Total"), and a pupil list's "Class".
    const QStringList passedOver = ResultsColumns::headingsWithoutMarks(m_subjects);
    // Only the results export escapes its texts; what a user typed is taken as it is.
    const bool exported = SpreadsheetText::isResultsExport(m_check.headers);
    const auto asStored = [exported](const QString& text) {
        return exported ? SpreadsheetText::unescaped(text) : text;
    };
    for (int i = 0; i < m_check.headers.size(); ++i) {
        const QString header = asStored(m_check.headers.at(i));
        if (header.isEmpty())
            continue;
        // The first column with a name keeps the slot and a later one is a problem of the file.
        // With slot 2 taken, the message says "already column 3".
        const auto claim = [&](int& slot, const QString& name) {
            if (slot >= 0)
                m_check.addFileProblem(
                    1, i,
                    QCoreApplication::translate("MarksImport", "the column \"%1\" is already column %2.")
                        .arg(name)
                        .arg(slot + 1));
            else
                slot = i;
        };
        // Subjects are tried first, so a subject that is itself called "Name" or "No" gets the
        // column. The headings passed over come last, and a header matching none of the lists is
        // refused, so a misspelt subject is not dropped unnoticed.
        if (const int subject = SpreadsheetText::indexOfName(subjectNames, header); subject >= 0) {
            claim(subjectColumn[size_t(subject)], subjectNames.at(subject));
        } else if (SpreadsheetText::sameName(header, QStringLiteral("No"))) {
            claim(numberColumn, QStringLiteral("No"));
        } else if (SpreadsheetText::sameName(header, QStringLiteral("Name"))) {
            claim(nameColumn, QStringLiteral("Name"));
        } else if (const int part = SpreadsheetText::indexOfName(partNames, header); part >= 0) {
            claim(nameParts[part], partNames.at(part));
        } else if (const int remark = SpreadsheetText::indexOfName(remarkNames, header); remark >= 0) {
            claim(remarkColumn[remark], remarkNames.at(remark));
        } else if (SpreadsheetText::indexOfName(passedOver, header) < 0) {
            m_check.addFileProblem(
                1, i,
                QCoreApplication::translate("MarksImport", "%1 has no subject named \"%2\" (its subjects: %3).")
                    .arg(m_class.name, m_check.headers.at(i),
                         subjectNames.isEmpty() ? QStringLiteral("none") : subjectNames.join(QStringLiteral(", "))));
        }
    }
    const bool byNumber = numberColumn >= 0;
    // The middle name is optional: without its column cell() gives an empty text, and simplified()
    // closes the gap, so "Asha", "" and "Juma" become "Asha Juma".
    const bool byParts = nameParts[0] >= 0 && nameParts[2] >= 0;
    if (!byNumber && nameColumn < 0 && !byParts)
        m_check.addFileProblem(1, -1,
                               QCoreApplication::translate(
                                   "MarksImport", "a column \"No\" (the pupil number) or \"Name\" is needed to find "
                                                  "each pupil."));
    const bool remarks = remarkColumn[0] >= 0 || remarkColumn[1] >= 0;
    // all_of() is true for an empty list, so a class without subjects is reported here too, unless
    // the file has a remark column.
    if (!remarks && std::all_of(subjectColumn.begin(), subjectColumn.end(), [](int column) { return column < 0; }))
        m_check.addFileProblem(
            1, -1,
            QCoreApplication::translate("MarksImport", "no column is named after a subject of %1.").arg(m_class.name));
    if (file.rows().empty())
        m_check.addFileProblem(
            0, -1, QCoreApplication::translate("MarksImport", "The file has no pupils below its row of column names."));

    // Pupils of every class are loaded, so that a row can be told "is in another class" instead of
    // "not registered". The maps hold indexes into this vector and `pupil` below points into it,
    // so it must not change while the rows are read.
    const std::vector<StudentRecord> pupils = StudentDirectory::loadAll();
    QHash<qint64, size_t> byNo;
    QHash<QString, std::vector<size_t>> byName;  // case-folded full name
    for (size_t i = 0; i < pupils.size(); ++i) {
        byNo.insert(pupils[i].no, i);
        byName[SpreadsheetText::key(pupils[i].fullName())].push_back(i);
    }
    QHash<qint64, int> earlierRows;  // pupil id -> row

    // Rows are checked even when the header has problems, so the user sees both at once. Entries
    // made in that case are not written, as apply() stops at any file problem.
    for (const CsvFile::Row& fileRow : file.rows()) {
        ImportCheck::Row row{fileRow.number, fileRow.cells, {}};
        // value() gives an empty text past the end of the row, which is needed because a row's
        // cells stop at its last filled one.
        const auto cell = [&](int column) {
            return column < 0 ? QString() : asStored(SpreadsheetText::cleanCell(fileRow.cells.value(column)));
        };
        // The full name the row gives, from "Name" or from its three parts; '' when none.
        const auto givenName = [&] {
            if (nameColumn >= 0)
                return cell(nameColumn).simplified();
            if (!byParts)
                return QString();
            return QStringList{cell(nameParts[0]), cell(nameParts[1]), cell(nameParts[2])}
                .join(QLatin1Char(' '))
                .simplified();
        };
        SpreadsheetText::checkRowCells(m_check, row, fileRow.cellCount);

        // Find the pupil.
        const StudentRecord* pupil = nullptr;
        // With a "No" column the number alone finds the pupil, and a name in the row only confirms
        // it. The steps below set `pupil` back to null when they disagree, so the row neither
        // becomes an entry nor counts as the pupil's first row.
        if (byNumber) {
            const QString text = cell(numberColumn);
            const std::optional<qint64> number = readPupilNumber(text);
            if (!number)
                m_check.addProblem(
                    row, numberColumn,
                    text.isEmpty()
                        ? QCoreApplication::translate("MarksImport", "the pupil number is missing.")
                        : QCoreApplication::translate("MarksImport", "\"%1\" is not a pupil number.").arg(text));
            else if (!byNo.contains(*number))
                m_check.addProblem(
                    row, numberColumn,
                    QCoreApplication::translate("MarksImport", "no pupil has the number %1.").arg(*number));
            else
                pupil = &pupils[byNo.value(*number)];
            if (pupil && pupil->class_name != m_class.name) {
                m_check.addProblem(
                    row, numberColumn,
                    QCoreApplication::translate("MarksImport", "%1 (No %2) is in %3, not in %4.")
                        .arg(pupil->fullName().simplified())
                        .arg(pupil->no)
                        .arg(pupil->class_name.isEmpty() ? QStringLiteral("no class") : pupil->class_name,
                             m_class.name));
                pupil = nullptr;
            }
            // A number and a name that are two pupils: either may be the slip, so
            // the row says both and saves nothing.
            const QString name = givenName();
            if (pupil && !name.isEmpty() && SpreadsheetText::key(name) != SpreadsheetText::key(pupil->fullName())) {
                m_check.addRowProblem(
                    row, QCoreApplication::translate("MarksImport",
                                                     "No %1 is %2, not \"%3\"; the number and the name must be the "
                                                     "same pupil.")
                             .arg(pupil->no)
                             .arg(pupil->fullName().simplified(), name));
                pupil = nullptr;
            }
        } else if (nameColumn >= 0 || byParts) {
            const int column = nameColumn >= 0 ? nameColumn : nameParts[0];
            const QString name = givenName();
            std::vector<size_t> inClass;
            QStringList otherClasses;
            // A namesake in another class does not stand in the way: one match in this class is
            // enough. The other classes matter only for the message when this class has no match.
            for (size_t index : byName.value(SpreadsheetText::key(name))) {
                if (pupils[index].class_name == m_class.name)
                    inClass.push_back(index);
                else
                    otherClasses.append(pupils[index].class_name);
            }
            if (name.simplified().isEmpty())
                m_check.addProblem(row, column,
                                   QCoreApplication::translate("MarksImport", "the pupil's name is missing."));
            else if (inClass.size() == 1)
                pupil = &pupils[inClass.front()];
            else if (inClass.size() > 1)
                m_check.addProblem(row, column,
                                   QCoreApplication::translate(
                                       "MarksImport", "%1 pupils of %2 are named \"%3\"; add the column \"No\" "
                                                      "to tell them apart.")
                                       .arg(inClass.size())
                                       .arg(m_class.name, name.simplified()));
            else if (!otherClasses.isEmpty())
                m_check.addProblem(row, column,
                                   QCoreApplication::translate("MarksImport", "%1 is in %2, not in %3.")
                                       .arg(name.simplified(), otherClasses.first(), m_class.name));
            else
                m_check.addProblem(row, column,
                                   QCoreApplication::translate("MarksImport", "no pupil named \"%1\" is registered.")
                                       .arg(name.simplified()));
        }
        // A row claims its pupil even if its marks turn out wrong. With a bad mark on row 5 and
        // the same pupil on row 9, row 9 is still told "already on row 5".
        if (pupil && earlierRows.contains(*pupil->id)) {
            m_check.addRowProblem(row, QCoreApplication::translate("MarksImport", "%1 (No %2) is already on row %3.")
                                           .arg(pupil->fullName().simplified())
                                           .arg(pupil->no)
                                           .arg(earlierRows.value(*pupil->id)));
            pupil = nullptr;
        } else if (pupil) {
            earlierRows.insert(*pupil->id, row.number);
        }

        // Read every mark as the form reads its fields; an empty cell keeps what is stored.
        QStringList fieldTexts;
        int kept = 0;
        // One text is added for each subject of the class, in the file or not, so that fieldTexts
        // keeps the order of m_subjects; apply() looks texts up by that index.
        for (size_t s = 0; s < m_subjects.size(); ++s) {
            const QString text = subjectColumn[s] < 0 ? QString() : fileRow.cells.value(subjectColumn[s]);
            fieldTexts.append(text);
            if (subjectColumn[s] < 0)
                continue;
            if (text.isEmpty()) {
                // Counted per row first and added to keptCells only if the row is accepted, since
                // a refused row leaves nothing to report as kept.
                ++kept;
                continue;
            }
            const QString message = Grading::validate(text, m_subjects[s].max_marks);
            if (!message.isEmpty())
                m_check.addProblem(row, subjectColumn[s],
                                   QCoreApplication::translate("MarksImport", "\"%1\" is not a mark: %2.")
                                       .arg(text.trimmed(), message));
        }

        // A remark cell as the Remarks view takes it; an empty one keeps what is stored.
        std::optional<QString> remarkTexts[2];
        for (int r = 0; r < 2; ++r) {
            if (remarkColumn[r] < 0)
                continue;
            const QString text = cell(remarkColumn[r]).simplified();
            if (text.isEmpty())
                continue;
            // The text is still set after a problem, but the row is then no longer good and does
            // not become an entry.
            if (const QString problem = RemarkService::tooLong(text); !problem.isEmpty())
                m_check.addProblem(row, remarkColumn[r], problem);
            remarkTexts[r] = text;
        }

        // Both tests are needed: when the file has no column to find pupils by, a row can be free
        // of problems and still have no pupil.
        if (pupil && row.good()) {
            m_entries.push_back(Entry{*pupil, fieldTexts, remarkTexts[0], remarkTexts[1]});
            m_check.keptCells += kept;
        }
        // Added last because m_check.rows takes a copy: a problem put on `row` after this would be
        // lost.
        m_check.rows.push_back(row);
    }
    // Indexes into m_subjects, in ascending order; a subject without a column is left out, so
    // apply() does not touch its marks.
    for (size_t s = 0; s < m_subjects.size(); ++s) {
        if (subjectColumn[s] >= 0)
            m_fileSubjects.push_back(s);
    }
}

// Returns how many pupils were written, 0 when there was nothing to do. Marks and remarks share
// one transaction, and an exception from any step leaves before commit(). `examHeading` may be
// null.
int MarksImport::apply(QString* examHeading) const
{
    if (!m_check.fileProblems.empty() || m_entries.empty() || !m_openedOn)
        return 0;
    // The write transaction begins before anything is read again: the marks kept are
    // the ones stored at the moment of writing, not at the check, so an import of
    // other subjects that committed meanwhile keeps its marks.
    Transaction transaction(RecordsFile::connection());
    // Comes after the transaction begins and before the first write, so the exam confirmed is the
    // one the marks go into.
    m_openedOn->confirmCurrent(OpenedExam::Work::Import);
    const auto changed = [&](const QString& what) {
        return DatabaseError(QCoreApplication::translate(
                                 "MarksImport", "%1 was changed since the file was checked (%2). Check the file again.")
                                 .arg(m_class.name, what)
                                 .toStdString());
    };
    if (!StructureStore::className(*m_class.id))
        throw changed(QCoreApplication::translate("MarksImport", "the class was removed"));
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(*m_class.id);
    // Where each subject of the file is in the class now. A subject added since the
    // check is simply not in the file: its marks are kept.
    std::vector<size_t> position;
    // Matched by id, so a subject renamed or moved since the check is still found. If the file
    // held subjects 0 and 2 and a new one now stands first, `position` becomes 1 and 3.
    for (size_t s : m_fileSubjects) {
        const auto found = std::find_if(subjects.begin(), subjects.end(),
                                        [&](const SchoolSubject& subject) { return subject.id == m_subjects[s].id; });
        if (found == subjects.end())
            throw changed(
                QCoreApplication::translate("MarksImport", "the subject \"%1\" was removed").arg(m_subjects[s].name));
        position.push_back(size_t(found - subjects.begin()));
    }
    std::vector<PupilMarks> pupils;
    pupils.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        // Starts with every mark kept, and each filled cell then clears its own flag. With three
        // subjects and only the second filled, keepStored ends as true, false, true.
        PupilMarks row{*entry.pupil.id, QStringList(qsizetype(subjects.size())),
                       std::vector<bool>(subjects.size(), true)};
        for (size_t i = 0; i < m_fileSubjects.size(); ++i) {
            const QString& text = entry.fieldTexts.at(qsizetype(m_fileSubjects[i]));
            if (text.isEmpty())
                continue;
            row.fieldTexts[qsizetype(position[i])] = text;
            row.keepStored[position[i]] = false;
        }
        pupils.push_back(std::move(row));
    }
    try {
        MarksService::saveClassMarks(*m_class.id, pupils);
    } catch (const InvalidMarksError& error) {
        // A pupil moved or removed, or a subject's maximum lowered, since the check:
        // the rows checked no longer fit, and nothing was written.
        throw changed(QString::fromUtf8(error.what()));
    }
    // Must follow saveClassMarks(): before it, the default remarks would be those of the old
    // grades.
    applyRemarks();
    // Read before the commit, so it names the exam as this transaction sees it. The caller's
    // string is set only after the commit and stays as it was if anything throws.
    const QString heading = OpenedExam::currentHeading(*m_class.id);
    transaction.commit();
    if (examHeading)
        *examHeading = heading;
    return int(m_entries.size());
}

// Expects to run inside apply()'s transaction. Entries without a remark are passed over, so their
// stored remarks are not sent to be saved again.
void MarksImport::applyRemarks() const
{
    // Compared with the default of the grade the marks just saved give, as the
    // Remarks view compares what is typed with the default it shows.
    std::map<qint64, StudentRecord> pupils;
    // Both arguments are evaluated before emplace() moves the record, so the key is read while the
    // pupil is still whole.
    for (StudentRecord& pupil : PupilStore::inClass(m_class.name))
        pupils.emplace(pupil.id.value_or(0), std::move(pupil));
    const std::vector<DefaultRemark> defaults = RemarkService::defaults();
    const std::map<qint64, StudentRemark> stored = RemarkService::typedOfClass(m_class.name);
    std::vector<StudentRemark> remarks;
    for (const Entry& entry : m_entries) {
        if (!entry.classTeacherRemark && !entry.headTeacherRemark)
            continue;
        const qint64 id = *entry.pupil.id;
        const auto known = stored.find(id);
        // Starts from the stored remarks because both are saved together: if the file gives only
        // the head teacher's, the class teacher's goes back as it was.
        StudentRemark remark = known == stored.end() ? StudentRemark{id, std::nullopt, std::nullopt} : known->second;
        const auto pupil = pupils.find(id);
        const PrintedRemarks fallback =
            pupil == pupils.end() ? PrintedRemarks{} : RemarkService::printed(pupil->second, nullptr, defaults);
        if (entry.classTeacherRemark)
            remark.class_teacher = RemarkService::typedValue(*entry.classTeacherRemark, fallback.class_teacher);
        if (entry.headTeacherRemark)
            remark.head_teacher = RemarkService::typedValue(*entry.headTeacherRemark, fallback.head_teacher);
        remarks.push_back(remark);
    }
    if (!remarks.empty())
        RemarkService::saveTyped(remarks);
}
