#include "qstring_printer.h"
#include "spreadsheets/csv_file.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* what;
    QByteArray bytes;
    QStringList headers;
    std::vector<std::pair<int, QStringList>> rows;  // row number, cells
    char delimiter;
};

// Files as spreadsheet programs write them: each reads to the same cells.
TEST(CsvFile, ReadsFilesAsSpreadsheetProgramsWriteThem)
{
    const QStringList header{"First Name", "Surname", "Sex"};
    const ReadCase cases[] = {
        {"plain commas, LF", "First Name,Surname,Sex\nAsha,Mushi,F\n", header, {{2, {"Asha", "Mushi", "F"}}}, ','},
        {"semicolons (a decimal-comma locale)", "First Name;Surname;Sex\r\nAsha;Mushi;F\r\n", header,
         {{2, {"Asha", "Mushi", "F"}}}, ';'},
        {"byte-order mark and CRLF", "\xEF\xBB\xBF" "First Name,Surname,Sex\r\nZo\xC3\xAB,Mushi,F\r\n", header,
         {{2, {QString::fromUtf8("Zoë"), "Mushi", "F"}}}, ','},
        {"quoted separators, quotes and a line break",
         "First Name;Surname;Sex\r\n\"Asha; Amani\";\"O\"\"Brien, Jr\";F\r\n\"Neema\r\nGrace\";Laizer;F\r\n", header,
         {{2, {"Asha; Amani", "O\"Brien, Jr", "F"}}, {3, {"Neema\r\nGrace", "Laizer", "F"}}}, ';'},
        {"commas inside quotes do not decide the separator", "\"First Name, given\";Surname;Sex\nA;B;F\n",
         {"First Name, given", "Surname", "Sex"}, {{2, {"A", "B", "F"}}}, ';'},
        {"trailing empty rows and a missing last line end", "First Name;Surname;Sex\nAsha;Mushi;F\n;;\n;;\n\n;;", header,
         {{2, {"Asha", "Mushi", "F"}}}, ';'},
        {"a blank row in the middle keeps the row numbers", "First Name,Surname,Sex\nA,B,F\n,,\nC,D,M\n", header,
         {{2, {"A", "B", "F"}}, {4, {"C", "D", "M"}}}, ','},
        {"spaces around unquoted cells and headers", "  First  Name , Surname,Sex\n Asha , Mushi ,F\n", header,
         {{2, {"Asha", "Mushi", "F"}}}, ','},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvFile file = CsvFile::parse(c.bytes);
        ASSERT_TRUE(file.ok()) << file.error().toStdString();
        EXPECT_EQ(file.delimiter(), c.delimiter);
        EXPECT_EQ(file.headers(), c.headers);
        ASSERT_EQ(file.rows().size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(file.rows()[i].number, c.rows[i].first);
            EXPECT_EQ(file.rows()[i].cells, c.rows[i].second);
        }
    }
}

// Files that are no CSV at all: a plain message, with the row where there is one.
TEST(CsvFile, RefusesWhatIsNoCsvTextWithAPlainMessage)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "The file is empty."},
        {"only a byte-order mark and line ends", "\xEF\xBB\xBF\r\n\r\n", "The file is empty."},
        {"a workbook (zip) renamed .csv", QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14),
         "The file is not a CSV text file"},
        {"Latin-1 text", "First Name,Surname\nZo\xEB,Mushi\n", "The file is not UTF-8 text"},
        {"a quoted cell never closed", "First Name,Surname\nAsha,Mushi\n\"Neema,Laizer\n",
         "Row 3: a quote mark is out of place"},
        {"a quote inside an unquoted cell", "First Name,Surname\nAs\"ha,Mushi\n", "Row 2: a quote mark is out of place"},
        {"no header row", ",,\n,,\n", "Row 1: the first row must hold the column names."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvFile file = CsvFile::parse(c.bytes);
        EXPECT_FALSE(file.ok());
        EXPECT_TRUE(file.error().startsWith(QLatin1String(c.message))) << file.error().toStdString();
        EXPECT_TRUE(file.headers().isEmpty());
        EXPECT_TRUE(file.rows().empty());
    }
}

TEST(CsvFile, NamesAFileThatCannotBeOpened)
{
    const CsvFile file = CsvFile::readFile(QStringLiteral("/nonexistent/pupils.csv"));
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.error().startsWith(QLatin1String("The file pupils.csv could not be opened"))) << file.error().toStdString();
}

}  // namespace
