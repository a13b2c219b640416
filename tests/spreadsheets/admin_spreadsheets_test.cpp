#include "qstring_printer.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/csv_file.h"
#include "store/database_service.h"
#include "test_school.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

// kalvo-admin's spreadsheet commands, run as the real program on a database file.
class AdminSpreadsheets : public SpreadsheetTest {
protected:
    struct Result {
        int exitCode;
        QString out;
        QString err;
    };

    Result run(const QStringList& args)
    {
        DatabaseService::close();  // the tool opens the file itself
        QProcess process;
        process.start(QStringLiteral(KALVO_ADMIN_PATH),
                      args + QStringList{QStringLiteral("--databases"), m_database.directory()});
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

TEST_F(AdminSpreadsheets, ABadFileIsNamedByRowAndColumnAndWritesNothing)
{
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const QStringList before = dumpDatabase();
    const struct {
        const char* what;
        QStringList args;
        QStringList lines;  // each must be in the error output
    } cases[] = {
        {"pupils with bad rows",
         {"import-pupils", writeFile("pupils.csv", "First Name;Surname;Sex;Class;Stream\r\n"
                                                   "Neema;Laizer;F;Standard VII;A\r\n"
                                                   "Juma;Swai;Q;Standard VII;A\r\n")},
         {"nothing was written", "  Row 3, column 3 (Sex): the sex must be M or F, not \"Q\"."}},
        {"marks with a bad mark",
         {"import-marks", writeFile("marks.csv", "No,Mathematics\n1,40\n1,4x\n"), "--class", "Standard VII"},
         {"  Row 3, column 2 (Mathematics): \"4x\" is not a mark: Enter a number.",
          "  Row 3: Asha Mushi (No 1) is already on row 2."}},
        {"an empty file", {"import-pupils", writeFile("empty.csv", "")}, {"  The file is empty."}},
        {"a missing file", {"import-pupils", path("none.csv")}, {"The file none.csv could not be opened"}},
        {"an unknown class", {"import-marks", writeFile("m.csv", "No,Reading\n1,4\n"), "--class", "Standard X"},
         {"no class named 'Standard X' (classes: Standard VII, Standard VI)"}},
        {"no class named", {"import-marks", writeFile("m2.csv", "No,Reading\n1,4\n")}, {"--class NAME"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = run(c.args);
        EXPECT_NE(result.exitCode, 0);
        for (const QString& line : c.lines)
            EXPECT_TRUE(result.err.contains(line)) << result.err.toStdString();
        EXPECT_EQ(dumpDatabase(), before);
    }
}

TEST_F(AdminSpreadsheets, ImportsPupilsAndMarksThenExportsTheResults)
{
    Result result = run({"import-pupils", writeFile("pupils.csv", "First Name,Surname,Sex,Class,Stream\n"
                                                                  "Asha,Mushi,F,Standard VII,A\n"
                                                                  "Juma,Swai,M,Standard VII,B\n")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "imported 2 pupils (numbers 1 to 2)\n");

    result = run({"import-marks", writeFile("marks.csv", "Name,Mathematics,English,Science\n"
                                                         "Asha Mushi,40,35,30\nJuma Swai,20,25,\n"),
                  "--class", "Standard VII"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "saved the marks of 2 pupils of Standard VII\n");
    const std::vector<StudentRecord> pupils = DatabaseService::getAll();
    ASSERT_EQ(pupils.size(), 2u);
    EXPECT_EQ(pupils[0].total, 105);
    EXPECT_EQ(pupils[0].overall_position, 1);
    EXPECT_EQ(pupils[1].overall_grade, "D");

    const QString csv = path("out.csv");
    result = run({"export-results", "--class", "Standard VII", "-o", csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const CsvFile back = CsvFile::readFile(csv);
    ASSERT_EQ(back.rows().size(), 2u);
    EXPECT_EQ(back.rows()[1].cells.mid(0, 5), (QStringList{"2", "Juma Swai", "M", "B", "20"}));

    const QString xlsx = path("out.xlsx");
    result = run({"export-results", "--class", "Standard VII", "-o", xlsx});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo(xlsx).size() > 0);

    result = run({"export-results", "--class", "Standard VII", "-o", path("out.ods")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("must end in .csv or .xlsx")) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.ods")));
}

}  // namespace
