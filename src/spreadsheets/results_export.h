#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ReportState;

// One class's results as a spreadsheet: the pupils with marks (stored total above
// 0), in pupil-number order, with the columns No, Name, Sex, Stream, then each
// subject's mark, grade and position ("Mathematics", "Mathematics Grade",
// "Mathematics Position"), then Total, Average, Grade and Position, then the remarks
// the pupil's card prints ("Class Teacher Remark", "Head Teacher Remark", which the
// marks import reads back). Every value is the stored one; the average is written
// with one decimal, as the reports show it.
//
// Written as CSV (UTF-8 with a byte-order mark, so spreadsheet programs read names
// such as Zoë correctly; comma separated; CRLF line ends) or as an .xlsx workbook,
// chosen by the file's extension. A text cell or heading starting with =, +, - or @
// gets a leading apostrophe in the CSV, so no spreadsheet runs it as a formula, and
// so does one starting with an apostrophe, so that the marks import, which takes
// the apostrophe away again in a file of this export, gives back every text as it is.
class ResultsExport {
public:
    enum class Format { Csv, Xlsx };

    struct Table {
        QString className;  // as read with the rows
        QStringList header;
        std::vector<QStringList> rows;
        std::vector<bool> numeric;  // per column: a number in a workbook ('' stays empty)
    };

    // .csv or .xlsx, in any case; no value for any other name.
    static std::optional<Format> formatFor(const QString& path);

    // Reads the class with this id, all in one read transaction (one moment of the
    // records, whoever writes meanwhile). Throws DatabaseError.
    static Table table(qint64 classId);
    // The same table of the closed exam with this id, from its frozen rows (the one
    // the class gave before the exam closed); no value when there is no such exam.
    static std::optional<Table> examTable(qint64 examId);

    // The table of a report state read before: an exam's, or a term's or year's
    // result (TermReport), from the same columns.
    static Table tableOf(const ReportState& state);

    // The CSV bytes of a table: every heading and text cell escaped as above.
    static QByteArray csvBytes(const Table& table);

    // Writes the class's results to `path` in the format its extension names.
    // Returns '' on success, else the reason in plain words ("the disk is full"; a
    // text too long for a workbook cell names the pupil); on a failure an existing
    // file at `path` is left as it was and no file, whole or partial, stays under
    // that name or beside it. Throws DatabaseError when the class cannot be read.
    static QString write(qint64 classId, const QString& path);
    // Writes a table read before (table, examTable), with the same rules.
    static QString writeTable(const Table& results, const QString& path);

    // The workbook sheet named after the class, as the workbook's rules allow: none
    // of []:*?/\ (nor control characters), no apostrophe or space at either end, at
    // most kMaxSheetName UTF-16 units cut between whole characters (never inside a
    // surrogate pair or between a letter and its accent), and "Results" when nothing
    // is left or the name is "History" (in any case), which the workbook keeps for
    // itself. A workbook holds one sheet, so the name is unique in it.
    static QString sheetNameFor(const QString& className);

    static constexpr int kMaxSheetName = 31;
    static constexpr int kMaxCellCharacters = 32767;

private:
    // The workbook's bytes, built in memory; '' or the reason it could not be built.
    static QString xlsxBytes(const Table& table, const QString& sheetName, QByteArray* bytes);
};
