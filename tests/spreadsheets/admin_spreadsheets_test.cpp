/*
 * Runs the command-line tool as a separate process on the test's database file and checks its exit
 * code, its messages and what it left in the database. A test prepares pupils through the fixture,
 * writes small CSV files, runs a command, then reads the result back through the stores or a dump.
 * The database file is shared between the test and the tool, so the test closes its own connection
 * before a command starts. The last test starts two imports side by side to check that neither
 * undoes the other.
 */
#include "admin_run.h"
#include "marks/marks_service.h"
#include "qstring_printer.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/csv_file.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/transaction.h"
#include "test_school.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

// kalvo-admin's spreadsheet commands, run as the real program on a database file.
class AdminSpreadsheets : public SpreadsheetTest {
protected:
    // The --databases option is added after the caller's arguments, so every command works on the
    // test's own directory. A caller that passes the option itself therefore gives it twice, which
    // one of the refusal cases uses.
    AdminRun run(const QStringList& args)
    {
        RecordsFile::close();  // the tool opens the file itself
        return runAdmin(args + QStringList{QStringLiteral("--databases"), m_database.directory()});
    }
};

TEST_F(AdminSpreadsheets, ABadFileIsNamedByRowAndColumnAndWritesNothing)
{
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const QStringList before = dumpDatabase();
    // Rows are counted from the header as row 1, so Juma's bad sex, on the third line of the file,
    // is reported as row 3, column 3. The marks file has two faults on the same row, a mark of
    // "4x" and a pupil number already used on row 2, and both must be reported by one run. The
    // pupil file is separated by semicolons, the others by commas.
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
        {"an unknown class",
         {"import-marks", writeFile("m.csv", "No,Reading\n1,4\n"), "--class", "Standard X"},
         {"no class named 'Standard X' (classes: Standard VII, Standard VI)"}},
        {"no class named", {"import-marks", writeFile("m2.csv", "No,Reading\n1,4\n")}, {"--class NAME"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AdminRun result = run(c.args);
        EXPECT_NE(result.exitCode, 0);
        for (const QString& line : c.lines)
            EXPECT_TRUE(result.err.contains(line)) << result.err.toStdString();
        // Compared after each case, so a partial write is traced to the command that made it. In
        // the first file Neema's row is good, yet she must not be added either.
        EXPECT_EQ(dumpDatabase(), before);
    }
}

TEST_F(AdminSpreadsheets, ImportsPupilsAndMarksThenExportsTheResults)
{
    AdminRun result = run({"import-pupils", writeFile("pupils.csv", "First Name,Surname,Sex,Class,Stream\n"
                                                                    "Asha,Mushi,F,Standard VII,A\n"
                                                                    "Juma,Swai,M,Standard VII,B\n")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "imported 2 pupils (numbers 1 to 2)\n");

    // The pupils are matched by full name here, not by number. Juma's Science cell is empty, which
    // is the one empty cell the report counts.
    result = run({"import-marks",
                  writeFile("marks.csv", "Name,Mathematics,English,Science\n"
                                         "Asha Mushi,40,35,30\nJuma Swai,20,25,\n"),
                  "--class", "Standard VII"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "saved the marks of 2 pupils of Standard VII into TERMINAL EXAMINATION RESULTS - 2026\n"
                          "1 empty mark cell leaves the stored mark as it is.\n");
    const std::vector<StudentRecord> pupils = PupilStore::all();
    // Stops the test here if a pupil is missing, since the lines below index into the list.
    ASSERT_EQ(pupils.size(), 2u);
    // Asha's total is 40 + 35 + 30 = 105, against 20 + 25 = 45 for Juma, so she takes first place.
    EXPECT_EQ(pupils[0].total, 105);
    EXPECT_EQ(pupils[0].overall_position, 1);
    EXPECT_EQ(pupils[1].overall_grade, "D");

    const QString csv = path("out.csv");
    result = run({"export-results", "--class", "Standard VII", "-o", csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The rows read back do not include the header: two pupils give two rows, and index 1 is Juma.
    // His first five cells are number, name, sex, stream and the Mathematics mark.
    const CsvFile back = CsvFile::readFile(csv);
    ASSERT_EQ(back.rows().size(), 2u);
    EXPECT_EQ(back.rows()[1].cells.mid(0, 5), (QStringList{"2", "Juma Swai", "M", "B", "20"}));

    const QString xlsx = path("out.xlsx");
    result = run({"export-results", "--class", "Standard VII", "-o", xlsx});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo(xlsx).size() > 0);

    // An unsupported ending is refused with exit code 2, and no file may be left behind under that
    // name.
    result = run({"export-results", "--class", "Standard VII", "-o", path("out.ods")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("must end in .csv or .xlsx")) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.ods")));
}

// A repeated option is refused, never silently the last one taken. A class is found
// by its name whatever its case and spacing, as the Class column of a pupil list
// finds it, in every command.
TEST_F(AdminSpreadsheets, RepeatedOptionsAreRefusedAndClassNamesMatchAlike)
{
    const StudentRecord asha =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const QString marks = writeFile("marks.csv", "No,Mathematics\n1,40\n");
    const QStringList before = dumpDatabase();
    // The short and long spellings count as one option: -o followed by --output is a repeat and is
    // reported under the long name. The third case gives --databases once, and run() adds the
    // second.
    const struct {
        QStringList args;
        const char* says;
    } refused[] = {
        {{"import-marks", marks, "--class", "Standard VI", "--class", "Standard VII"},
         "--class is given more than once"},
        {{"export-results", "--class", "Standard VII", "-o", path("a.csv"), "--output", path("b.csv")},
         "--output is given more than once"},
        {{"import-pupils", marks, "--databases", path("elsewhere")}, "--databases is given more than once"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QLatin1String(c.says))) << result.err.toStdString();
        EXPECT_EQ(dumpDatabase(), before);
    }
    // Neither name may exist, which rules out both taking the first path and taking the last.
    EXPECT_FALSE(QFileInfo::exists(path("a.csv")) || QFileInfo::exists(path("b.csv")));

    // Spaces around and inside the name and its case are ignored when the class is looked up, but
    // the report prints the name as stored.
    AdminRun result = run({"import-marks", marks, "--class", "  standard   VII "});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "saved the marks of 1 pupil of Standard VII into TERMINAL EXAMINATION RESULTS - 2026\n");
    result = run({"export-results", "--class", "STANDARD vii", "-o", path("out.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Here -o names a path without an ending, and the output must mention a file named after the
    // stored class name, not after "standard vii" as typed.
    result = run({"export", "--class", "standard vii", "-o", path("pdf")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Standard_VII_Results_"))) << result.out.toStdString();
    // The only mark imported is 40, so the total is 40 as well.
    EXPECT_EQ(TestSchool::pupil(*asha.id).total, 40);
}

// Two imports of one class at once, in two processes, each file holding one subject
// of 200 pupils: both succeed, and each keeps what the other wrote. An import that
// read the other subjects before its write transaction put their old marks back.
TEST_F(AdminSpreadsheets, TwoImportsOfOneClassAtOnceLoseNoMark)
{
    constexpr int kPupils = 200;
    // Whether the two processes overlap depends on timing, so the race is tried several times with
    // different marks.
    constexpr int kRounds = 15;
    std::vector<qint64> ids;
    {
        // One transaction around all the inserts commits them together. The ids are collected in
        // number order, so pupil no is found at ids[no - 1].
        Transaction transaction(RecordsFile::connection());
        for (int no = 1; no <= kPupils; ++no)
            ids.push_back(*m_school
                               .addPupil(no, QStringLiteral("Pupil"), QStringLiteral("Number %1").arg(no),
                                         QStringLiteral("Standard VII"),
                                         no % 2 ? QStringLiteral("A") : QStringLiteral("B"))
                               .id);
        transaction.commit();
    }
    // Both formulas give marks from 10 to 49, so a leftover mark of 1 to 3 can't be mistaken for
    // an imported one. For pupil 1 in round 0, maths is 1 % 40 + 10 = 11 and English is 7 % 40 +
    // 10 = 17.
    const auto maths = [](int no, int round) { return (no + round) % 40 + 10; };
    const auto english = [](int no, int round) { return (no * 7 + round) % 40 + 10; };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
        // Every mark back to one of 1 to 3, which neither file holds.
        std::vector<PupilMarks> baseline;
        const QString old = QString::number(round % 3 + 1);
        for (qint64 id : ids)
            baseline.push_back(PupilMarks{id, {old, old, old}});
        MarksService::saveClassMarks(m_seven, baseline);
        // Releases the test's own connection before the two processes open the file.
        RecordsFile::close();

        // Each file names a single subject, so an import has no value of its own for the other two
        // and must leave them alone.
        QByteArray mathsFile = "No,Mathematics\n";
        QByteArray englishFile = "No,English\n";
        for (int no = 1; no <= kPupils; ++no) {
            mathsFile += QByteArray::number(no) + ',' + QByteArray::number(maths(no, round)) + '\n';
            englishFile += QByteArray::number(no) + ',' + QByteArray::number(english(no, round)) + '\n';
        }
        QProcess first;
        QProcess second;
        const QStringList common{QStringLiteral("--class"), QStringLiteral("Standard VII"),
                                 QStringLiteral("--databases"), m_database.directory()};
        // The processes are started directly instead of through run(), and neither is waited for
        // until both have been started; otherwise the imports would follow one another.
        first.start(
            QStringLiteral(KALVO_ADMIN_PATH),
            QStringList{QStringLiteral("import-marks"), writeFile(QStringLiteral("maths.csv"), mathsFile)} + common);
        second.start(
            QStringLiteral(KALVO_ADMIN_PATH),
            QStringList{QStringLiteral("import-marks"), writeFile(QStringLiteral("english.csv"), englishFile)} +
                common);
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

        int lost = 0;
        for (int no = 1; no <= kPupils; ++no) {
            // The rows come in the order Mathematics, English, Science, with the mark as the
            // second field of each.
            const auto rows = TestSchool::markRows(ids[size_t(no - 1)]);
            ASSERT_EQ(rows.size(), 3u);
            // Science is in neither file, so it must still hold this round's baseline mark.
            const bool kept = std::get<1>(rows[0]) == maths(no, round) && std::get<1>(rows[1]) == english(no, round) &&
                              std::get<1>(rows[2]) == old.toDouble();
            lost += kept ? 0 : 1;
            // The stored total must agree with the three marks even though two processes changed
            // them: for pupil 1 in round 0 it is 11 + 17 + 1 = 29.
            EXPECT_EQ(TestSchool::pupil(ids[size_t(no - 1)]).total,
                      std::get<1>(rows[0]) + std::get<1>(rows[1]) + std::get<1>(rows[2]));
        }
        // Checked after the loop so that a failure tells how many pupils were hit, and then no
        // further round is run.
        ASSERT_EQ(lost, 0) << "pupils whose marks of one import were lost";
    }
}

}  // namespace
