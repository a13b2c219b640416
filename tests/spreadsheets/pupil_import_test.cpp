#include "models/database_error.h"
#include "qstring_printer.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/pupil_import.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "test_school.h"

namespace {

using PupilImportTest = SpreadsheetTest;

QStringList pupilLines()
{
    QStringList lines;
    for (const StudentRecord& pupil : PupilStore::all())
        lines.append(QStringLiteral("%1 %2|%3|%4|%5|%6|%7")
                         .arg(pupil.no)
                         .arg(pupil.name, pupil.middle_name, pupil.surname, pupil.sex, pupil.class_name, pupil.stream));
    return lines;
}

// A list saved by a spreadsheet in a decimal-comma locale: semicolons, a byte-order
// mark, CRLF, columns in another order and case, quoted cells with separators and a
// line break, and the empty rows left below the list.
TEST_F(PupilImportTest, RegistersAListAsASpreadsheetSavesIt)
{
    m_school.addPupil(7, QStringLiteral("Old"), QStringLiteral("Pupil"), QStringLiteral("Standard VII"));
    const QByteArray csv = "\xEF\xBB\xBF"
                           "SURNAME;first name;Sex;class;Stream;Middle Name\r\n"
                           "Mushi;Asha;F;Standard VII;A;\r\n"
                           "\"O'Brien; Jr\";Baraka;m;standard vii;b;\"Juma,\r\nAmani\"\r\n"
                           "Laizer;Zo\xC3\xAB;F;Standard VI;A;\r\n"
                           ";;;;;\r\n;;;;;\r\n";
    const PupilImport import(CsvFile::parse(csv));
    EXPECT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    EXPECT_EQ(import.check().goodCount(), 3);
    EXPECT_EQ(pupilLines().size(), 1) << "nothing is written by the check";

    const std::vector<StudentRecord> stored = import.apply();
    ASSERT_EQ(stored.size(), 3u);
    // Numbers continue after the highest, as registrations do; names are trimmed and
    // the class and stream take the school's own spelling.
    EXPECT_EQ(pupilLines(), (QStringList{"7 Old||Pupil|F|Standard VII|A", "8 Asha||Mushi|F|Standard VII|A",
                                         "9 Baraka|Juma, Amani|O'Brien; Jr|M|Standard VII|B",
                                         QString::fromUtf8("10 Zoë||Laizer|F|Standard VI|A")}));
    EXPECT_EQ(stored.back().no, 10);
    ASSERT_TRUE(stored.back().id.has_value());
}

// Every problem of a row is named with its row and column; the good rows stay good.
TEST_F(PupilImportTest, NamesEveryProblemByRowAndColumn)
{
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const QByteArray csv = "First Name,Middle Name,Surname,Sex,Class,Stream\n"
                           "Neema,,Laizer,F,Standard VII,A\n"          // 2: good
                           " ,,Kimaro,F,Standard VII,A\n"              // 3: no first name
                           "Juma,,,M,Standard VII,A\n"                 // 4: no surname
                           "Salim,,Swai,X,Standard VII,A\n"            // 5: sex
                           "Rehema,,Mrema,F,Standard IX,A\n"           // 6: class
                           "Grace,,Lyimo,F,Standard VI,C\n"            // 7: stream
                           "ASHA,,mushi,F,Standard VII,B\n"            // 8: already registered
                           "Neema,,Laizer,F,Standard VII,B\n"          // 9: same as row 2
                           "Kelvin,,Massawe,,Standard VII,\n"          // 10: sex and stream
                           "Upendo,,Shirima,F,Standard VII,A,extra\n"  // 11: a cell with no column
                           "Hassan,,Athumani,M,Standard VI,A\n";       // 12: good
    const PupilImport import(CsvFile::parse(csv));
    const ImportCheck& check = import.check();
    EXPECT_TRUE(check.fileProblems.empty());
    EXPECT_EQ(check.goodCount(), 2);
    EXPECT_EQ(check.problemTexts(), (QStringList{
                                        "Row 3, column 1 (First Name): the first name is missing.",
                                        "Row 4, column 3 (Surname): the surname is missing.",
                                        "Row 5, column 4 (Sex): the sex must be M or F, not \"X\".",
                                        "Row 6, column 5 (Class): there is no class named \"Standard IX\".",
                                        "Row 7, column 6 (Stream): Standard VI has no stream \"C\" (its streams: A).",
                                        "Row 8: ASHA mushi is already registered in Standard VII (No 1).",
                                        "Row 9: the same pupil is already on row 2.",
                                        "Row 10, column 4 (Sex): the sex is missing (M or F).",
                                        "Row 10, column 6 (Stream): the stream is missing (Standard VII has A, B).",
                                        "Row 11, column 7: \"extra\" is in a column with no name in the first row.",
                                    }));
    std::vector<int> goodRows;
    for (const ImportCheck::Row& row : check.rows) {
        if (row.good())
            goodRows.push_back(row.number);
    }
    EXPECT_EQ(goodRows, (std::vector<int>{2, 12}));

    const QStringList before = dumpDatabase();
    ASSERT_EQ(import.apply().size(), 2u);
    EXPECT_EQ(pupilLines(), (QStringList{"1 Asha||Mushi|F|Standard VII|A", "2 Neema||Laizer|F|Standard VII|A",
                                         "3 Hassan||Athumani|M|Standard VI|A"}));
    EXPECT_NE(dumpDatabase(), before);
}

// A row with fewer or more cells than the first row has columns is a problem of that
// row, and one pupil twice in the file (whatever the case and spacing) is refused.
TEST_F(PupilImportTest, ARowOfTheWrongLengthOrAPupilTwiceIsAProblem)
{
    const QByteArray csv = "First Name,Surname,Sex,Class,Stream\n"
                           "Neema,Laizer,F,Standard VII\n"
                           "Juma,Swai,M,Standard VII,A,\n"
                           "Asha,Mushi,F,Standard VII,A\n"
                           " asha , MUSHI ,F,standard  vii,B\n";
    const PupilImport import(CsvFile::parse(csv));
    EXPECT_EQ(import.check().problemTexts(),
              (QStringList{"Row 2: the row has 4 cells, but the first row names 5 columns: a cell is missing.",
                           "Row 2, column 5 (Stream): the stream is missing (Standard VII has A, B).",
                           "Row 3: the row has 6 cells, but the first row names 5 columns: a separator inside a cell "
                           "needs quotes.",
                           "Row 5: the same pupil is already on row 4."}));
    EXPECT_EQ(import.check().goodCount(), 1);
}

// A file whose header or whole content is wrong imports nothing, whatever its rows.
TEST_F(PupilImportTest, AWrongFileImportsNothing)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList problems;
    } cases[] = {
        {"a column missing and one unknown",
         "First Name,Surname,Gender,Class,Stream\nAsha,Mushi,F,Standard VII,A\n",
         {"Row 1, column 3 (Gender): \"Gender\" is not a column of a pupil list; the columns are First Name, Middle "
          "Name, Surname, Sex, Class, Stream.",
          "Row 1: the column \"Sex\" is missing."}},
        {"a column twice",
         "First Name,Surname,Sex,Class,Stream,surname\nAsha,Mushi,F,Standard VII,A,Mushi\n",
         {"Row 1, column 6 (surname): the column \"Surname\" is already column 2."}},
        {"only the header",
         "First Name,Surname,Sex,Class,Stream\r\n,,,,\r\n",
         {"The file has no pupils below its row of column names."}},
        {"an empty file", "", {"The file is empty."}},
        {"a binary file",
         QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         {"The file is not a CSV text file. Save the sheet from the spreadsheet program as \"CSV UTF-8\" and choose "
          "that file."}},
    };
    const QStringList before = dumpDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PupilImport import(CsvFile::parse(c.bytes));
        EXPECT_EQ(import.check().problemTexts(), c.problems);
        EXPECT_EQ(import.check().goodCount(), 0);
        EXPECT_TRUE(import.apply().empty());
        EXPECT_EQ(dumpDatabase(), before);
    }
}

// A failure half-way through (here the database refusing the third pupil) rolls the
// whole import back: the records are exactly as they were.
TEST_F(PupilImportTest, AFailedImportLeavesTheDatabaseAsItWas)
{
    m_school.addPupil(4, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const PupilImport import(CsvFile::parse("First Name,Surname,Sex,Class,Stream\n"
                                            "Neema,Laizer,F,Standard VII,A\nJuma,Swai,M,Standard VII,B\n"
                                            "Grace,Lyimo,F,Standard VI,A\n"));
    ASSERT_EQ(import.check().goodCount(), 3);
    RecordsFile::connection().exec(QStringLiteral(
        "CREATE TRIGGER refuse_third BEFORE INSERT ON students WHEN (SELECT COUNT(*) FROM students) >= 3 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = dumpDatabase();
    EXPECT_THROW(import.apply(), DatabaseError);
    EXPECT_EQ(dumpDatabase(), before);
}

}  // namespace
