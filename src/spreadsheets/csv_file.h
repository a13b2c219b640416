#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A CSV file as spreadsheet programs write it, read into rows of text cells.
//
// Accepted: comma or semicolon between cells (whichever the header row holds more
// of, outside quotes: spreadsheet programs use a semicolon where the decimal mark is
// a comma), quoted cells holding separators, quotes ("") and line breaks, UTF-8 with
// or without a byte-order mark, LF or CRLF line ends. Unquoted cells lose spaces
// around them. Rows whose cells are all blank (the ";;;;" lines a spreadsheet leaves
// at the end) are dropped, but still counted, so a row number is the one the user
// sees in the spreadsheet. Parsing is done by libcsv in strict mode.
class CsvFile {
public:
    struct Row {
        int number = 0;  // 1 is the header row
        QStringList cells;
    };

    // Reads the bytes. When they are not a usable CSV file, `error` says why in plain
    // words (with the row, where there is one) and there are no headers or rows.
    static CsvFile parse(const QByteArray& bytes);
    // Reads the file at `path`; a file that cannot be opened sets `error`.
    static CsvFile readFile(const QString& path);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QStringList& headers() const { return m_headers; }
    const std::vector<Row>& rows() const { return m_rows; }
    char delimiter() const { return m_delimiter; }

private:
    QString m_error;
    QStringList m_headers;
    std::vector<Row> m_rows;
    char m_delimiter = ',';
};
