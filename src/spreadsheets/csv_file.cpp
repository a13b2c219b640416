#include "spreadsheets/csv_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <csv.h>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// Counts commas and semicolons on the first line, outside quotes.
char guessDelimiter(const QByteArray& bytes)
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

struct Collector {
    QStringList cells;
    std::vector<QStringList> records;

    static void field(void* text, size_t length, void* self)
    {
        auto* collector = static_cast<Collector*>(self);
        collector->cells.append(QString::fromUtf8(static_cast<const char*>(text), qsizetype(length)));
    }
    static void record(int, void* self)
    {
        auto* collector = static_cast<Collector*>(self);
        collector->records.push_back(collector->cells);
        collector->cells.clear();
    }
};

bool allBlank(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

}  // namespace

CsvFile CsvFile::parse(const QByteArray& input)
{
    CsvFile file;
    QByteArray bytes = input;
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());
    if (bytes.trimmed().isEmpty()) {
        file.m_error = QStringLiteral("The file is empty.");
        return file;
    }
    // Text never holds NUL; a workbook (.xlsx, .ods) or any other binary file does.
    if (bytes.contains('\0')) {
        file.m_error = QStringLiteral("The file is not a CSV text file. Save the sheet from the spreadsheet program as "
                                      "\"CSV UTF-8\" and choose that file.");
        return file;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        file.m_error = QStringLiteral("The file is not UTF-8 text. Save the sheet from the spreadsheet program as "
                                      "\"CSV UTF-8\" and choose that file.");
        return file;
    }

    file.m_delimiter = guessDelimiter(bytes);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        file.m_error = QStringLiteral("The file could not be read (out of memory).");
        return file;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(file.m_delimiter));
    Collector collector;
    const size_t parsed = csv_parse(&parser, bytes.constData(), size_t(bytes.size()), &Collector::field,
                                    &Collector::record, &collector);
    int status = parsed == size_t(bytes.size()) ? CSV_SUCCESS : csv_error(&parser);
    if (status == CSV_SUCCESS && csv_fini(&parser, &Collector::field, &Collector::record, &collector) != 0)
        status = csv_error(&parser);
    csv_free(&parser);
    if (status != CSV_SUCCESS) {
        const int row = int(collector.records.size()) + 1;
        file.m_error = status == CSV_EPARSE
                           ? QStringLiteral("Row %1: a quote mark is out of place or a quoted cell is never closed.")
                                 .arg(row)
                           : QStringLiteral("Row %1: the file could not be read (%2).")
                                 .arg(row)
                                 .arg(QString::fromUtf8(csv_strerror(status)));
        return file;
    }

    if (collector.records.empty() || allBlank(collector.records.front())) {
        file.m_error = QStringLiteral("Row 1: the first row must hold the column names.");
        return file;
    }
    for (const QString& header : collector.records.front())
        file.m_headers.append(header.simplified());
    for (size_t i = 1; i < collector.records.size(); ++i) {
        if (!allBlank(collector.records[i]))
            file.m_rows.push_back(Row{int(i) + 1, collector.records[i]});
    }
    return file;
}

CsvFile CsvFile::readFile(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        CsvFile file;
        file.m_error = QStringLiteral("The file %1 could not be opened: %2")
                           .arg(QFileInfo(path).fileName(), source.errorString());
        return file;
    }
    return parse(source.readAll());
}
