#include "qstring_printer.h"
#include "results/marks_service.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/results_export.h"
#include "store/database_service.h"
#include "test_school.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Standard VII with four pupils: three with marks (one of them with a comma and an
// apostrophe in the name, one whose name starts like a formula) and one without;
// Standard VI's pupil must never appear.
class ResultsExportTest : public SpreadsheetTest {
protected:
    void SetUp() override
    {
        SpreadsheetTest::SetUp();
        TestSchool& school = m_school;
        const std::vector<SchoolSubject> subjects = school.subjects(m_seven);
        m_pupils.push_back(school.addPupil(3, QString::fromUtf8("Zoë"), QStringLiteral("O'Brien, Jr"),
                                           QStringLiteral("Standard VII"), QStringLiteral("B"), QStringLiteral("Anne")));
        m_pupils.push_back(school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII")));
        m_pupils.push_back(school.addPupil(2, QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("Swai"),
                                           QStringLiteral("Standard VII")));
        m_pupils.push_back(school.addPupil(4, QStringLiteral("No"), QStringLiteral("Marks"), QStringLiteral("Standard VII")));
        school.addPupil(5, QStringLiteral("Grace"), QStringLiteral("Lyimo"), QStringLiteral("Standard VI"));
        MarksService::saveStudentMarks(m_pupils[0], subjects, {"45", "37.5", "0"});
        MarksService::saveStudentMarks(m_pupils[1], subjects, {"45", "20", "33"});
        MarksService::saveStudentMarks(m_pupils[2], subjects, {"12", "", "50"});
    }

    std::vector<StudentRecord> m_pupils;
};

const QStringList kHeader{"No", "Name", "Sex", "Stream", "Mathematics", "Mathematics Grade", "Mathematics Position",
                          "English", "English Grade", "English Position", "Science", "Science Grade",
                          "Science Position", "Total", "Average", "Grade", "Position"};

TEST_F(ResultsExportTest, TheTableHoldsTheStoredResultsOfThePupilsWithMarks)
{
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    EXPECT_EQ(table.header, kHeader);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (QStringList{"1", "Asha Mushi", "F", "A", "45", "A", "1", "20", "D", "2", "33", "B", "2",
                                          "98", "32.7", "B", "1"}));
    EXPECT_EQ(table.rows[1], (QStringList{"2", "=HYPERLINK(\"x\") Swai", "F", "A", "12", "D", "3", "0", "E", "3", "50",
                                          "A", "1", "62", "20.7", "D", "3"}));
    EXPECT_EQ(table.rows[2], (QStringList{"3", QString::fromUtf8("Zoë Anne O'Brien, Jr"), "F", "B", "45", "A", "1",
                                          "37.5", "B", "1", "0", "E", "3", "82.5", "27.5", "C", "2"}));
    EXPECT_EQ(table.numeric.size(), size_t(kHeader.size()));
}

TEST_F(ResultsExportTest, TheCsvIsUtf8WithAByteOrderMarkAndReadsBackCellForCell)
{
    const QString file = path(QStringLiteral("results.csv"));
    ASSERT_EQ(ResultsExport::write(m_seven, file), QString());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFNo,Name,Sex,Stream,Mathematics,"));
    EXPECT_TRUE(bytes.contains("\r\n3,\"Zo\xC3\xAB Anne O'Brien, Jr\",F,B,45,"));
    // A name that looks like a formula is kept as text.
    EXPECT_TRUE(bytes.contains("\r\n2,\"'=HYPERLINK(\"\"x\"\") Swai\",F,A,"));

    const CsvFile back = CsvFile::readFile(file);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    EXPECT_EQ(back.headers(), table.header);
    ASSERT_EQ(back.rows().size(), table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        QStringList expected = table.rows[i];
        if (expected[1].startsWith('='))
            expected[1].prepend('\'');
        EXPECT_EQ(back.rows()[i].cells, expected);
    }
}

// The exported file goes back in through the marks import without one problem, and
// saving it changes no mark, grade, total, average or position.
TEST_F(ResultsExportTest, TheExportedCsvImportsBackUnchanged)
{
    const auto results = [&] {
        QStringList lines;
        for (const StudentRecord& pupil : m_pupils) {
            const StudentRecord stored = TestSchool::pupil(*pupil.id);
            QString line = QStringLiteral("%1 %2 %3 %4 #%5:").arg(stored.no).arg(stored.total).arg(stored.average).arg(
                stored.overall_grade).arg(stored.overall_position);
            for (const auto& [subject, marks, grade, position] : TestSchool::markRows(*pupil.id))
                line += QStringLiteral(" %1 %2 #%3").arg(marks).arg(grade).arg(position);
            lines.append(line);
        }
        return lines;
    };
    const QStringList before = results();
    const QString file = path(QStringLiteral("Standard_VII_Results.csv"));
    ASSERT_EQ(ResultsExport::write(m_seven, file), QString());
    const MarksImport import(CsvFile::readFile(file), m_seven);
    EXPECT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    EXPECT_EQ(import.check().goodCount(), 3);
    ASSERT_EQ(import.apply(), 3);
    EXPECT_EQ(results(), before);
}

// An absent pupil's paper goes out as the report card shows it ("ABS", no position)
// and comes back in through the marks import still absent.
TEST_F(ResultsExportTest, AnAbsentPaperGoesOutAsAbsAndComesBackAbsent)
{
    MarksService::saveStudentMarks(m_pupils[3], m_school.subjects(m_seven), {"30", "ABS", "40"});
    const auto stored = [&] {
        QString line = TestSchool::pupil(*m_pupils[3].id).overall_grade;
        for (const auto& [subject, marks, grade, position] : TestSchool::markRows(*m_pupils[3].id))
            line += QStringLiteral(" %1 %2 #%3").arg(marks).arg(grade).arg(position);
        return line;
    };
    const QString before = stored();
    ASSERT_TRUE(before.startsWith(QStringLiteral("INC.")));
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[3].mid(0, 10), (QStringList{"4", "No Marks", "F", "A", "30", "C", "3", "ABS", "ABS", "-"}));
    EXPECT_EQ(table.rows[3][15], "INC.");

    const QString file = path(QStringLiteral("absent.csv"));
    ASSERT_EQ(ResultsExport::write(m_seven, file), QString());
    const MarksImport import(CsvFile::readFile(file), m_seven);
    EXPECT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    ASSERT_EQ(import.apply(), 4);
    EXPECT_EQ(stored(), before);
}

// The workbook holds the same cells, read back by openpyxl: numbers as numbers, text
// as text (a formula-like name too: a workbook cell written as text never runs).
TEST_F(ResultsExportTest, TheWorkbookHoldsTheSameCells)
{
    const QString file = path(QStringLiteral("results.xlsx"));
    ASSERT_EQ(ResultsExport::write(m_seven, file), QString());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, openpyxl\n"
                                 "book = openpyxl.load_workbook(sys.argv[1])\n"
                                 "sheet = book.worksheets[0]\n"
                                 "print(json.dumps({'title': sheet.title, 'rows': [list(r) for r in "
                                 "sheet.iter_rows(values_only=True)]}))\n"),
                  file});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonObject workbook = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    EXPECT_EQ(workbook.value("title").toString(), "Standard VII");
    const QJsonArray rows = workbook.value("rows").toArray();

    const ResultsExport::Table table = ResultsExport::table(m_seven);
    ASSERT_EQ(rows.size(), qsizetype(table.rows.size() + 1));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& expected = r == 0 ? table.header : table.rows[size_t(r - 1)];
        const QJsonArray cells = rows.at(r).toArray();
        ASSERT_EQ(cells.size(), expected.size()) << "row " << r;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(r + 1).arg(c + 1).toStdString());
            const QJsonValue cell = cells.at(c);
            if (r > 0 && table.numeric[size_t(c)]) {
                ASSERT_TRUE(cell.isDouble());
                EXPECT_EQ(cell.toDouble(), expected.at(c).toDouble());
            } else {
                ASSERT_TRUE(cell.isString());
                EXPECT_EQ(cell.toString(), expected.at(c));
            }
        }
    }
}

TEST_F(ResultsExportTest, AFileThatCannotBeWrittenIsNamedAndLeavesNothing)
{
    const struct {
        const char* what;
        QString file;
        bool saysExtension;
    } cases[] = {
        {"no known extension", path(QStringLiteral("results.ods")), true},
        {"CSV into a missing folder", path(QStringLiteral("missing/results.csv")), false},
        {"workbook into a missing folder", path(QStringLiteral("missing/results.xlsx")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString error = ResultsExport::write(m_seven, c.file);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(error == QStringLiteral("the file name must end in .csv or .xlsx"), c.saysExtension) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no partial file stays";
}

}  // namespace
