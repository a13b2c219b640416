#include "address_sanitizer.h"
#include "qstring_printer.h"
#include "spreadsheets/csv_file.h"
#include "store/records_file.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        {"semicolons (a decimal-comma locale)",
         "First Name;Surname;Sex\r\nAsha;Mushi;F\r\n",
         header,
         {{2, {"Asha", "Mushi", "F"}}},
         ';'},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBF"
         "First Name,Surname,Sex\r\nZo\xC3\xAB,Mushi,F\r\n",
         header,
         {{2, {QString::fromUtf8("Zoë"), "Mushi", "F"}}},
         ','},
        {"quoted separators, quotes and a line break",
         "First Name;Surname;Sex\r\n\"Asha; Amani\";\"O\"\"Brien, Jr\";F\r\n\"Neema\r\nGrace\";Laizer;F\r\n",
         header,
         {{2, {"Asha; Amani", "O\"Brien, Jr", "F"}}, {3, {"Neema\r\nGrace", "Laizer", "F"}}},
         ';'},
        {"commas inside quotes do not decide the separator",
         "\"First Name, given\";Surname;Sex\nA;B;F\n",
         {"First Name, given", "Surname", "Sex"},
         {{2, {"A", "B", "F"}}},
         ';'},
        {"trailing empty rows and a missing last line end",
         "First Name;Surname;Sex\nAsha;Mushi;F\n;;\n;;\n\n;;",
         header,
         {{2, {"Asha", "Mushi", "F"}}},
         ';'},
        {"a blank row in the middle keeps the row numbers",
         "First Name,Surname,Sex\nA,B,F\n,,\nC,D,M\n",
         header,
         {{2, {"A", "B", "F"}}, {4, {"C", "D", "M"}}},
         ','},
        {"spaces around unquoted cells and headers",
         "  First  Name , Surname,Sex\n Asha , Mushi ,F\n",
         header,
         {{2, {"Asha", "Mushi", "F"}}},
         ','},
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
        {"a quote inside an unquoted cell", "First Name,Surname\nAs\"ha,Mushi\n",
         "Row 2: a quote mark is out of place"},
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

// Only a regular file is read: a folder, a device that never ends and a pipe with
// no writer are refused at once, without reading a byte or waiting.
TEST(CsvFile, ReadsOnlyRegularFiles)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pupils.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {dir.path(), QStringLiteral("%1 is a folder, not a CSV file.").arg(QDir(dir.path()).dirName())},
        {QStringLiteral("/dev/zero"), QStringLiteral("zero is not a file but a device or a pipe; choose a CSV file.")},
        {fifo, QStringLiteral("pupils.csv is not a file but a device or a pipe; choose a CSV file.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto reading = std::async(std::launch::async, [&] { return CsvFile::readFile(c.path); });
        if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Give a blocked reader the writer and the end it waits for, so the test can end.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            ADD_FAILURE() << "the read did not end";
        }
        const CsvFile file = reading.get();
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.error(), c.message);
    }
}

// A file over the stated size or row count is refused at once, saying the limit.
TEST(CsvFile, RefusesAFileOverTheLimitsSayingThem)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.csv")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(CsvFile::kMaxBytes) + 1));
    big.close();
    EXPECT_EQ(CsvFile::readFile(big.fileName()).error(),
              QStringLiteral("big.csv is larger than 32 MB, the most an import reads; split it into smaller files."));

    QByteArray rows = "No,Mathematics\n";
    for (int i = 0; i <= CsvFile::kMaxRows; ++i)
        rows += "1,2\n";
    EXPECT_EQ(CsvFile::parse(rows).error(),
              QStringLiteral("The file has more than 100,000 rows, the most an import reads; split it into smaller "
                             "files."));
    const QByteArray wide = "No,Mathematics\n1" + QByteArray(CsvFile::kMaxCells, ',') + "x\n";
    EXPECT_EQ(CsvFile::parse(wide).error(),
              QStringLiteral("The file has more than 2,000,000 cells, the most an import reads; split it into smaller "
                             "files."));
}

// Blank rows cost nothing: 30 MB of them (5 million rows of empty cells) import with
// little memory. kalvo-admin reads the file with its data segment held to 300 MB,
// except under AddressSanitizer, whose shadow memory alone is far more than that: there
// the test still reads the file whole, and the normal build holds the bound.
TEST(CsvFile, BlankRowsCostNothing)
{
#ifdef KALVO_ADDRESS_SANITIZER
    const QString limit = QStringLiteral("true");
#else
    const QString limit = QStringLiteral("ulimit -d 300000");
#endif
    TempDatabase database;
    RecordsFile::connection();
    RecordsFile::close();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("blank.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("First Name,Surname,Sex,Class,Stream\n");
        const QByteArray blank = QByteArray(",,,,\n").repeated(100000);
        for (int i = 0; i < 60; ++i)
            out.write(blank);
        out.write("Asha,Mushi,F,Standard IX,A\n");
    }
    QProcess admin;
    admin.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), limit + QStringLiteral(" && exec \"$0\" import-pupils \"$1\" --databases \"$2\""),
         QStringLiteral(KALVO_ADMIN_PATH), file, database.directory()});
    ASSERT_TRUE(admin.waitForFinished(120000));
    const QString err = QString::fromUtf8(admin.readAllStandardError());
    // The file is read whole; the one pupil row names a class the school lacks.
    EXPECT_TRUE(err.contains(QStringLiteral("Row 6000002, column 4 (Class): there is no class named \"Standard IX\".")))
        << err.left(2000).toStdString();
}

TEST(CsvFile, NamesAFileThatCannotBeOpened)
{
    const CsvFile file = CsvFile::readFile(QStringLiteral("/nonexistent/pupils.csv"));
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.error().startsWith(QLatin1String("The file pupils.csv could not be opened")))
        << file.error().toStdString();
}

}  // namespace
