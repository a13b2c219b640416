#include "qstring_printer.h"
#include "marks/marks_service.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/marks_import.h"
#include "remarks/remark_service.h"
#include "spreadsheets/results_export.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"
#include "test_school.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// The title of the first sheet of each workbook, read back by openpyxl.
QStringList sheetTitles(const QStringList& workbooks)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import json, sys, openpyxl\n"
                                            "print(json.dumps([openpyxl.load_workbook(f).worksheets[0].title "
                                            "for f in sys.argv[1:]]))\n")} +
                     workbooks);
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    QStringList titles;
    for (const QJsonValue& title : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        titles.append(title.toString());
    return titles;
}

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
                                           QStringLiteral("Standard VII"), QStringLiteral("B"), QStringLiteral("F"),
                                           QStringLiteral("Anne")));
        m_pupils.push_back(
            school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII")));
        m_pupils.push_back(school.addPupil(2, QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("Swai"),
                                           QStringLiteral("Standard VII")));
        m_pupils.push_back(
            school.addPupil(4, QStringLiteral("No"), QStringLiteral("Marks"), QStringLiteral("Standard VII")));
        school.addPupil(5, QStringLiteral("Grace"), QStringLiteral("Lyimo"), QStringLiteral("Standard VI"));
        MarksService::saveStudentMarks(m_pupils[0], subjects, {"45", "37.5", "0"});
        MarksService::saveStudentMarks(m_pupils[1], subjects, {"45", "20", "33"});
        MarksService::saveStudentMarks(m_pupils[2], subjects, {"12", "", "50"});
    }

    // Exports the class to a CSV file of this name and imports it straight back; the
    // check must find no problem. Returns the good rows saved and the cells kept.
    std::pair<int, int> exportAndImportBack(const QString& name)
    {
        const QString file = path(name);
        EXPECT_EQ(ResultsExport::write(m_seven, file), QString());
        const MarksImport import(CsvFile::readFile(file), m_seven);
        EXPECT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        return {import.apply(), import.check().keptCells};
    }

    std::vector<StudentRecord> m_pupils;
};

const QStringList kHeader{"No",
                          "Name",
                          "Sex",
                          "Stream",
                          "Mathematics",
                          "Mathematics Grade",
                          "Mathematics Position",
                          "English",
                          "English Grade",
                          "English Position",
                          "Science",
                          "Science Grade",
                          "Science Position",
                          "Total",
                          "Average",
                          "Grade",
                          "Position",
                          "Class Teacher Remark",
                          "Head Teacher Remark"};

// A row followed by the two remarks a pupil of this grade's card prints (the defaults).
QStringList withDefaultRemarks(QStringList row, const char* grade)
{
    const std::vector<DefaultRemark> defaults = RemarkService::defaults();
    const DefaultRemark* found = RemarkService::defaultOf(defaults, QLatin1String(grade));
    return row << found->class_teacher << found->head_teacher;
}

TEST_F(ResultsExportTest, TheTableHoldsTheStoredResultsOfThePupilsWithMarks)
{
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    EXPECT_EQ(table.header, kHeader);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], withDefaultRemarks({"1", "Asha Mushi", "F", "A", "45", "A", "1", "20", "D", "2", "33", "B",
                                                 "2", "98", "32.7", "B", "1"},
                                                "B"));
    EXPECT_EQ(table.rows[1], withDefaultRemarks({"2", "=HYPERLINK(\"x\") Swai", "F", "A", "12", "D", "3", "0", "E", "3",
                                                 "50", "A", "1", "62", "20.7", "D", "3"},
                                                "D"));
    EXPECT_EQ(table.rows[2], withDefaultRemarks({"3", QString::fromUtf8("Zoë Anne O'Brien, Jr"), "F", "B", "45", "A",
                                                 "1", "37.5", "B", "1", "0", "E", "3", "82.5", "27.5", "C", "2"},
                                                "C"));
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
            QString line = QStringLiteral("%1 %2 %3 %4 #%5:")
                               .arg(stored.no)
                               .arg(stored.total)
                               .arg(stored.average)
                               .arg(stored.overall_grade)
                               .arg(stored.overall_position);
            for (const auto& [subject, marks, grade, position] : TestSchool::markRows(*pupil.id))
                line += QStringLiteral(" %1 %2 #%3").arg(marks).arg(grade).arg(position);
            lines.append(line);
        }
        return lines;
    };
    const QStringList before = results();
    EXPECT_EQ(exportAndImportBack(QStringLiteral("Standard_VII_Results.csv")).first, 3);
    EXPECT_EQ(results(), before);
}

// A subject added after the marks were typed holds no mark: its cells go out empty
// and come back in as no mark, so the import changes nothing at all.
TEST_F(ResultsExportTest, NoMarkGoesOutEmptyAndComesBackAsNoMark)
{
    SchoolSubject added;
    added.class_id = m_seven;
    added.name = QStringLiteral("Kiswahili");
    added.order_index = 9;
    StructureStore::insertSubject(added);
    const QStringList before = dumpDatabase();
    EXPECT_EQ(exportAndImportBack(QStringLiteral("added.csv")), std::make_pair(3, 3));
    EXPECT_EQ(dumpDatabase(), before);
}

// Subject names that a spreadsheet would run as a formula are escaped in the header
// row as in the cells below, and the file still comes back in.
TEST_F(ResultsExportTest, AFormulaLikeSubjectNameIsEscapedInTheHeader)
{
    const QStringList names{"=SUM(A1)", "+Maths", "-English", "@Science"};
    std::vector<SchoolSubject> subjects = m_school.subjects(m_seven);
    SchoolSubject fourth;
    fourth.class_id = m_seven;
    fourth.order_index = 4;
    StructureStore::insertSubject(fourth);
    subjects = m_school.subjects(m_seven);
    for (size_t i = 0; i < subjects.size(); ++i) {
        subjects[i].name = names.at(qsizetype(i));
        StructureStore::updateSubject(subjects[i]);
    }
    const QByteArray bytes = ResultsExport::csvBytes(ResultsExport::table(m_seven));
    const QByteArray header = bytes.left(bytes.indexOf("\r\n"));
    EXPECT_EQ(header,
              "\xEF\xBB\xBFNo,Name,Sex,Stream,'=SUM(A1),'=SUM(A1) Grade,'=SUM(A1) Position,'+Maths,'+Maths Grade,"
              "'+Maths Position,'-English,'-English Grade,'-English Position,'@Science,'@Science Grade,"
              "'@Science Position,Total,Average,Grade,Position,Class Teacher Remark,Head Teacher Remark");

    const QStringList before = dumpDatabase();
    EXPECT_EQ(exportAndImportBack(QStringLiteral("formula.csv")).first, 3);
    EXPECT_EQ(dumpDatabase(), before);
}

// The table is read at one moment: while another process saves marks pupil by pupil,
// every row of every export has a total that is the sum of its marks.
TEST_F(ResultsExportTest, AnExportWhileMarksAreSavedReadsOneMoment)
{
    {
        Transaction transaction(RecordsFile::connection());
        for (int no = 10; no < 50; ++no)
            m_school.addPupil(no, QStringLiteral("Pupil"), QStringLiteral("Number %1").arg(no),
                              QStringLiteral("Standard VII"));
        transaction.commit();
    }
    RecordsFile::close();
    const QString stopFile = path(QStringLiteral("stop"));
    QProcess saver;
    saver.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH),
                {QStringLiteral("save-marks"), m_database.directory(), QStringLiteral("1000000"), stopFile});
    ASSERT_TRUE(saver.waitForReadyRead(120000)) << saver.readAllStandardError().toStdString();
    ASSERT_EQ(saver.readLine().trimmed(), "ready");

    int rows = 0;
    int mismatched = 0;
    for (int round = 0; round < 150; ++round) {
        for (const QStringList& row : ResultsExport::table(m_seven).rows) {
            const double sum = row.at(4).toDouble() + row.at(7).toDouble() + row.at(10).toDouble();
            ++rows;
            mismatched += sum == row.at(13).toDouble() ? 0 : 1;
        }
    }
    QFile stop(stopFile);
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    ASSERT_TRUE(saver.waitForFinished(120000));
    EXPECT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().toStdString();
    EXPECT_EQ(mismatched, 0) << "rows whose total is not the sum of their marks, of " << rows;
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

    EXPECT_EQ(exportAndImportBack(QStringLiteral("absent.csv")).first, 4);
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

// Whatever the class is named, the workbook's one sheet gets a name the workbook
// takes: none of []:*?/\\, no apostrophe at either end, at most 31 characters cut
// between whole characters (never inside a surrogate pair or an accented letter), not
// empty and not "History".
TEST_F(ResultsExportTest, EveryClassNameGivesASheetNameTheWorkbookTakes)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    const struct {
        QString className;
        QString sheet;
    } cases[] = {
        {QStringLiteral("Standard VII"), QStringLiteral("Standard VII")},
        {QStringLiteral("Std 7'"), QStringLiteral("Std 7")},
        {QStringLiteral("'Std 7'"), QStringLiteral("Std 7")},
        {QStringLiteral("Std [7]: a/b\\c?*"), QStringLiteral("Std 7 abc")},
        {emoji.repeated(20), emoji.repeated(15)},
        {QStringLiteral("A class name that is far longer than thirty-one characters"),
         QStringLiteral("A class name that is far longer")},
        {thirty + emoji, thirty},
        {thirty + QString::fromUtf8("e\xCC\x81"), thirty},  // e and a combining acute accent
        {thirty + QStringLiteral("'abc"), thirty},
        {QStringLiteral("History"), QStringLiteral("Results")},
        {QStringLiteral("hiSTORY"), QStringLiteral("Results")},
        {QStringLiteral("[]"), QStringLiteral("Results")},
        {QStringLiteral("''"), QStringLiteral("Results")},
    };
    SchoolClass schoolClass;
    for (const SchoolClass& c : StructureStore::classes()) {
        if (c.id == m_seven)
            schoolClass = c;
    }
    QStringList files;
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className.toStdString());
        schoolClass.name = c.className;
        StructureStore::updateClass(schoolClass);
        const QString file = path(QStringLiteral("sheet%1.xlsx").arg(files.size()));
        ASSERT_EQ(ResultsExport::write(m_seven, file), QString());
        files.append(file);
        expected.append(c.sheet);
    }
    EXPECT_EQ(sheetTitles(files), expected);
}

// A workbook cell holds at most 32,767 characters: a longer name fails the workbook,
// naming the pupil, and leaves no file; the CSV takes it.
TEST_F(ResultsExportTest, ANameTooLongForAWorkbookCellNamesThePupil)
{
    StudentRecord pupil = TestSchool::pupil(*m_pupils[1].id);
    pupil.name = QString(40000, QLatin1Char('A'));
    PupilStore::update(pupil);
    const QString workbook = path(QStringLiteral("long.xlsx"));
    const QString error = ResultsExport::write(m_seven, workbook);
    EXPECT_TRUE(error.startsWith(QStringLiteral("the name of No 1 has 40,006 characters, more than the 32,767 a "
                                                "workbook cell holds")))
        << error.toStdString();
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no partial file stays";
    EXPECT_EQ(ResultsExport::write(m_seven, path(QStringLiteral("long.csv"))), QString());
}

// An export onto a full disk (a small tmpfs) fails with a plain reason and a non-zero
// exit, without the library's own error lines, and leaves no file, whole or partial:
// a file already under the chosen name keeps its bytes.
TEST_F(ResultsExportTest, AnExportOntoAFullDiskLeavesNothingAndSaysSo)
{
    const QString mountPoint = path(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=4k"), QStringLiteral("tmpfs"), mountPoint});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here, so there is no full disk to write on (mounting needs "
                        "root): "
                     << mount.readAllStandardError().toStdString() << mount.errorString().toStdString();
    struct Unmount {
        QString point;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {point}); }
    } unmount{mountPoint};

    // Enough pupils that neither file fits in 4 KB.
    const std::vector<SchoolSubject> subjects = m_school.subjects(m_seven);
    for (int no = 10; no < 160; ++no) {
        const StudentRecord pupil = m_school.addPupil(no, QStringLiteral("Pupil"), QStringLiteral("Number %1").arg(no),
                                                      QStringLiteral("Standard VII"));
        MarksService::saveStudentMarks(pupil, subjects,
                                       {QString::number(no % 50), QStringLiteral("20"), QStringLiteral("30")});
    }
    RecordsFile::close();
    const QByteArray old = "an older export\n";
    for (const QString& name : {QStringLiteral("sv.csv"), QStringLiteral("sv.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString target = QDir(mountPoint).filePath(name);
        {
            QFile existing(target);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write(old);
        }
        QProcess admin;
        admin.start(QStringLiteral(KALVO_ADMIN_PATH),
                    {QStringLiteral("export-results"), QStringLiteral("--class"), QStringLiteral("Standard VII"),
                     QStringLiteral("-o"), target, QStringLiteral("--databases"), m_database.directory()});
        ASSERT_TRUE(admin.waitForFinished(120000));
        const QString err = QString::fromUtf8(admin.readAllStandardError());
        const QString out = QString::fromUtf8(admin.readAllStandardOutput());
        EXPECT_EQ(admin.exitCode(), 1) << out.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("the disk is full"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("[ERROR]")) || err.contains(QStringLiteral("ZIP")))
            << err.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("wrote"))) << out.toStdString();
        EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), old);
        kept.close();
        QFile::remove(target);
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
        EXPECT_EQ(error == QStringLiteral("the file name must end in .csv or .xlsx"), c.saysExtension)
            << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no partial file stays";
}

}  // namespace
