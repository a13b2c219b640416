#include "spreadsheets/csv_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUtf8StringView>
#include <algorithm>
#include <cerrno>
#include <csv.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
// libcsv is fed this much at a time, so a limit passed early stops the reading there.
constexpr qsizetype kChunk = 64 * 1024;

QString number(qint64 value) { return QLocale(QLocale::English).toString(value); }

QString tooLarge(const QString& what)
{
    return QCoreApplication::translate(
               "CsvFile", "%1 is larger than %2 MB, the most an import reads; split it into smaller files.")
        .arg(what)
        .arg(CsvFile::kMaxBytes / (1024 * 1024));
}

// Counts commas and semicolons on the first line, outside quotes.
char guessDelimiter(QByteArrayView bytes)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

// True when the cell holds nothing but white space (Unicode's included, as
// QString::trimmed() sees it), without making a QString of the common ASCII cell.
bool blank(const char* text, size_t length)
{
    bool ascii = true;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            ascii = false;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            return false;
    }
    return ascii || QString::fromUtf8(text, qsizetype(length)).trimmed().isEmpty();
}

bool allSpace(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

// Gathers the rows as libcsv reports them. An empty cell is only counted until a
// filled one follows it in the same row, and a row with no filled cell is dropped
// at its end, so blank rows allocate nothing. (A cell of spaces is kept as typed
// until then: in a row with something in it, it is a mistake to point out, not an
// empty cell.) The first row is the header, kept whole. Stops (sets `error`) at the
// first limit passed.
struct Collector {
    int rowNumber = 0;    // rows ended so far, blank ones included
    QStringList cells;    // the current row's cells up to its last one with any text
    int cellCount = 0;    // the current row's cells so far
    bool filled = false;  // the current row has a cell that is not blank
    qint64 storedCells = 0;
    QStringList header;
    bool headerFilled = false;
    std::vector<CsvFile::Row> rows;
    QString error;

    void fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
    }

    static void field(void* text, size_t length, void* self)
    {
        auto* c = static_cast<Collector*>(self);
        if (!c->error.isEmpty())
            return;
        ++c->cellCount;
        const auto* data = static_cast<const char*>(text);
        if (length == 0)
            return;
        c->filled = c->filled || !blank(data, length);
        if (c->storedCells + c->cellCount > CsvFile::kMaxCells) {
            c->fail(QCoreApplication::translate(
                        "CsvFile", "The file has more than %1 cells, the most an import reads; split it into "
                                   "smaller files.")
                        .arg(number(CsvFile::kMaxCells)));
            return;
        }
        while (c->cells.size() < c->cellCount - 1)
            c->cells.append(QString());
        c->cells.append(QString::fromUtf8(data, qsizetype(length)));
    }

    static void record(int, void* self)
    {
        auto* c = static_cast<Collector*>(self);
        if (!c->error.isEmpty())
            return;
        ++c->rowNumber;
        if (c->rowNumber == 1) {
            // The header keeps its blank cells too: they are columns with no name.
            if (c->storedCells + c->cellCount > CsvFile::kMaxCells) {
                c->fail(QCoreApplication::translate(
                            "CsvFile", "Row 1: the first row has more than %1 cells, the most an import reads.")
                            .arg(number(CsvFile::kMaxCells)));
                return;
            }
            c->headerFilled = c->filled;
            while (c->cells.size() < c->cellCount)
                c->cells.append(QString());
            c->header = c->cells;
            c->storedCells += c->cellCount;
        } else if (c->filled) {
            if (int(c->rows.size()) >= CsvFile::kMaxRows) {
                c->fail(QCoreApplication::translate(
                            "CsvFile", "The file has more than %1 rows, the most an import reads; split it into "
                                       "smaller files.")
                            .arg(number(CsvFile::kMaxRows)));
                return;
            }
            c->storedCells += c->cells.size();
            c->rows.push_back(CsvFile::Row{c->rowNumber, c->cells, c->cellCount});
        }
        c->cells.clear();
        c->cellCount = 0;
        c->filled = false;
    }
};

}  // namespace

CsvFile CsvFile::parse(const QByteArray& input)
{
    CsvFile file;
    QByteArrayView bytes(input);
    if (bytes.size() > kMaxBytes) {
        file.m_error = tooLarge(QCoreApplication::translate("CsvFile", "The file"));
        return file;
    }
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    if (allSpace(bytes)) {
        file.m_error = QCoreApplication::translate("CsvFile", "The file is empty.");
        return file;
    }
    // Text never holds NUL; a workbook (.xlsx, .ods) or any other binary file does.
    if (bytes.contains('\0')) {
        file.m_error = QCoreApplication::translate(
            "CsvFile", "The file is not a CSV text file. Save the sheet from the spreadsheet program as "
                       "\"CSV UTF-8\" and choose that file.");
        return file;
    }
    if (!QUtf8StringView(bytes).isValidUtf8()) {
        file.m_error = QCoreApplication::translate(
            "CsvFile", "The file is not UTF-8 text. Save the sheet from the spreadsheet program as "
                       "\"CSV UTF-8\" and choose that file.");
        return file;
    }

    file.m_delimiter = guessDelimiter(bytes);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        file.m_error = QCoreApplication::translate("CsvFile", "The file could not be read (out of memory).");
        return file;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(file.m_delimiter));
    Collector collector;
    int status = CSV_SUCCESS;
    for (qsizetype offset = 0; offset < bytes.size() && collector.error.isEmpty(); offset += kChunk) {
        const size_t chunk = size_t(std::min(kChunk, bytes.size() - offset));
        if (csv_parse(&parser, bytes.data() + offset, chunk, &Collector::field, &Collector::record, &collector) !=
            chunk) {
            status = csv_error(&parser);
            break;
        }
    }
    if (status == CSV_SUCCESS && collector.error.isEmpty() &&
        csv_fini(&parser, &Collector::field, &Collector::record, &collector) != 0)
        status = csv_error(&parser);
    csv_free(&parser);
    if (!collector.error.isEmpty()) {
        file.m_error = collector.error;
        return file;
    }
    if (status != CSV_SUCCESS) {
        const int row = collector.rowNumber + 1;
        file.m_error = status == CSV_EPARSE
                           ? QCoreApplication::translate(
                                 "CsvFile", "Row %1: a quote mark is out of place or a quoted cell is never closed.")
                                 .arg(row)
                           : QCoreApplication::translate("CsvFile", "Row %1: the file could not be read (%2).")
                                 .arg(row)
                                 .arg(QString::fromUtf8(csv_strerror(status)));
        return file;
    }

    if (collector.rowNumber == 0 || !collector.headerFilled) {
        file.m_error = QCoreApplication::translate("CsvFile", "Row 1: the first row must hold the column names.");
        return file;
    }
    for (const QString& header : collector.header)
        file.m_headers.append(header.simplified());
    file.m_rows = std::move(collector.rows);
    return file;
}

CsvFile CsvFile::readFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    CsvFile file;
    // Not blocking: opening a pipe with no writer would wait for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.m_error = QCoreApplication::translate("CsvFile", "The file %1 could not be opened: %2")
                           .arg(name, QString::fromLocal8Bit(std::strerror(errno)));
        return file;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    const int statError = errno;
    if (!known)
        file.m_error = QCoreApplication::translate("CsvFile", "The file %1 could not be read: %2")
                           .arg(name, QString::fromLocal8Bit(std::strerror(statError)));
    else if (S_ISDIR(info.st_mode))
        file.m_error = QCoreApplication::translate("CsvFile", "%1 is a folder, not a CSV file.").arg(name);
    else if (!S_ISREG(info.st_mode))
        file.m_error =
            QCoreApplication::translate("CsvFile", "%1 is not a file but a device or a pipe; choose a CSV file.")
                .arg(name);
    else if (info.st_size > kMaxBytes)
        file.m_error = tooLarge(name);
    if (!file.m_error.isEmpty()) {
        ::close(fd);
        return file;
    }

    // Read to the end, but never past the limit: the file may grow while it is read.
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxBytes)
                break;
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.m_error = QCoreApplication::translate("CsvFile", "The file %1 could not be read: %2")
                               .arg(name, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return file;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > kMaxBytes) {
        file.m_error = tooLarge(name);
        return file;
    }
    bytes.truncate(filled);
    return parse(bytes);
}
