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
// at the end) are dropped as they are read, so they cost no memory, but still
// counted, so a row number is the one the user sees in the spreadsheet. Parsing is
// done by libcsv in strict mode.
//
// Bounded: only a regular file is read (a folder, a device such as /dev/zero or a
// pipe is refused before a byte is read, and never waited on), and a file over
// kMaxBytes, over kMaxRows rows with a filled cell, or over kMaxCells cells in those
// rows is refused as soon as the limit is passed, with the limit in the message.
class CsvFile {
public:
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;  // "32 MB"
    static constexpr int kMaxRows = 100000;
    static constexpr int kMaxCells = 2000000;

    struct Row {
        int number = 0;  // 1 is the header row
        // The cells up to the last one that is not empty (empty cells after it are
        // not kept, empty ones before it are ''; a cell of spaces is kept as read).
        QStringList cells;
        // How many cells the row has, blank ones at its end included.
        int cellCount = 0;
    };

    // Reads the bytes. When they are not a usable CSV file, `error` says why in plain
    // words (with the row, where there is one) and there are no headers or rows.
    static CsvFile parse(const QByteArray& bytes);
    // Reads the file at `path`; a file that cannot be opened, is not a regular file or
    // is over kMaxBytes sets `error`.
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
