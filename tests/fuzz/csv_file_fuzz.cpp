// Feeds arbitrary bytes to the CSV reader of the imports and checks the promises the
// imports rely on: a file is either read or refused with a reason, never both; a
// read file has a named first row; its rows come in order below it, within the row
// limit, each with something in it, keeping its cells up to its last one that is not
// empty and counting every cell; blank rows are kept nowhere.
#include "fuzz_check.h"

#include "spreadsheets/csv_file.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CsvFile file = CsvFile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!file.ok()) {
        FUZZ_CHECK(!file.error().isEmpty());
        FUZZ_CHECK(file.headers().isEmpty());
        FUZZ_CHECK(file.rows().empty());
        return 0;
    }
    FUZZ_CHECK(file.delimiter() == ',' || file.delimiter() == ';');
    bool named = false;
    for (const QString& header : file.headers())
        named = named || !header.isEmpty();
    FUZZ_CHECK(named);
    FUZZ_CHECK(file.rows().size() <= size_t(CsvFile::kMaxRows));
    int previous = 1;
    qint64 cells = file.headers().size();
    for (const CsvFile::Row& row : file.rows()) {
        FUZZ_CHECK(row.number > previous);
        previous = row.number;
        FUZZ_CHECK(!row.cells.isEmpty());
        FUZZ_CHECK(row.cells.size() <= row.cellCount);
        FUZZ_CHECK(!row.cells.constLast().isEmpty());
        bool filled = false;
        for (const QString& cell : row.cells)
            filled = filled || !cell.trimmed().isEmpty();
        FUZZ_CHECK(filled);
        cells += row.cells.size();
    }
    FUZZ_CHECK(cells <= CsvFile::kMaxCells);
    return 0;
}
