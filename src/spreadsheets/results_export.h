#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One class's results as a spreadsheet: the pupils with marks (stored total above
// 0), in pupil-number order, with the columns No, Name, Sex, Stream, then each
// subject's mark, grade and position ("Mathematics", "Mathematics Grade",
// "Mathematics Position"), then Total, Average, Grade and Position. Every value is
// the stored one; the average is written with one decimal, as the reports show it.
//
// Written as CSV (UTF-8 with a byte-order mark, so spreadsheet programs read names
// such as Zoë correctly; comma separated; CRLF line ends) or as an .xlsx workbook,
// chosen by the file's extension.
class ResultsExport {
public:
    enum class Format { Csv, Xlsx };

    struct Table {
        QStringList header;
        std::vector<QStringList> rows;
        std::vector<bool> numeric;  // per column: a number in a workbook ('' stays empty)
    };

    // .csv or .xlsx, in any case; no value for any other name.
    static std::optional<Format> formatFor(const QString& path);

    // Reads the class with this id. Throws DatabaseError.
    static Table table(qint64 classId);

    // The CSV bytes of a table. A text cell starting with =, +, - or @ gets a leading
    // apostrophe, so a spreadsheet shows it as text instead of running it as a formula.
    static QByteArray csvBytes(const Table& table);

    // Writes the class's results to `path` in the format its extension names.
    // Returns '' on success, else the reason in plain words; on a failure an existing
    // file at `path` is left as it was and no partial file stays behind.
    // Throws DatabaseError when the class cannot be read.
    static QString write(qint64 classId, const QString& path);

private:
    static QString writeXlsx(const Table& table, const QString& sheetName, const QString& path);
};
