// kalvo-admin export of a term's and a year's result, run as a school runs it, on the
// class worked by hand (term_class.h) beside a class that sat nothing.

#include "calendar/calendar_service.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "store/records_file.h"
#include "term_class.h"
#include "temp_database.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts with an empty Standard III and a filled Standard IV in a temporary database,
// runs the real admin program on them through run(), then checks the exit code, the messages and
// the files left in out. Nothing is exported inside the test process, so a changed option, message
// or file name shows up here.
class AdminTermExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        school.addClass(QStringLiteral("Standard III"));
        // The calendar is saved before the exam class is added, so that class is built with the
        // Tanzanian year already in force. The exam name passed below follows the same choice.
        if (tanzanian())
            CalendarService::save(SchoolCalendar::tanzanianYear());
        termClass = addTermClass(
            school, tanzanian() ? QStringLiteral("MIDTERM EXAMINATION") : QStringLiteral("MID-TERM EXAMINATION"));
    }
    // SetUp runs once the fixture is fully constructed, so its calls reach a derived fixture's
    // override. Called from this class's constructor, the answer would be false for the derived
    // fixture too.
    virtual bool tanzanian() const { return false; }

    struct Result {
        int exitCode;
        QString out;
        QString err;
    };

    // Waits up to two minutes for one command. The output path is relative and so falls under the
    // temporary working directory; a test that wants a single file passes its path instead, such
    // as out/term.csv. The function returns a value, so it checks with EXPECT: gtest's ASSERT
    // macros need a void function.
    Result run(const QStringList& args, const QString& command = QStringLiteral("export"),
               const QString& out = QStringLiteral("out"))
    {
        // This process lets go of the records before a second process opens the same database
        // directory.
        RecordsFile::close();
        // Starting from an empty directory means written() shows the files of the latest run
        // alone, even when a test runs the program twice.
        QDir(output.filePath(QStringLiteral("out"))).removeRecursively();
        QDir(output.path()).mkpath(QStringLiteral("out"));
        QProcess process;
        process.setWorkingDirectory(output.path());
        process.start(QStringLiteral(KALVO_ADMIN_PATH),
                      QStringList{command} + args + QStringList{"--databases", database.directory(), "-o", out});
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Names come back sorted, so a test can compare the whole list and thereby also catch a file
    // that should not be there.
    QStringList written() const
    {
        return QDir(output.filePath(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
    }
    QString textOf(const QString& file) const { return PdfProbe(output.filePath("out/" + file), 0).flatText(); }

    // Declared before the school, so it is constructed first and destroyed after it.
    TempDatabase database;
    TestSchool school;
    TermClass termClass;
    QTemporaryDir output;
};

TEST_F(AdminTermExport, WritesTheTermsCardsAndSummaryOfEveryClassThatHasAResult)
{
    const Result result = run({"--term", "1", "--year", "2026", "--all"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The exact list also proves that Standard III got no file, although --all takes it in.
    // Without --cards, both the cards and the summary are written.
    EXPECT_EQ(written(),
              (QStringList{"Standard_IV_Term_1_Report_Cards_2026.pdf", "Standard_IV_Term_1_Results_2026.pdf"}));
    EXPECT_TRUE(result.out.contains("Standard III: no pupil has a result in term 1 of 2026; nothing written"))
        << result.out.toStdString();

    // No weights set: the two exams weigh the same. Asha 35.0 and 42.5, Baraka 25.0 and
    // 35.0 (English missed at mid-term), Neema 45.0 and 40.0, Rehema 37.5 and 42.5.
    const QString cards = textOf("Standard_IV_Term_1_Report_Cards_2026.pdf");
    // Baraka's missed English does not count as zero: the one mark he has, 35.0, stands as his
    // result instead of 17.5. The totals 85.0, 80.0, 77.5 and 60.0 then give Neema, Rehema, Asha
    // and Baraka positions 1 to 4.
    expectInOrder(cards, {"TERM 1 RESULT - 2026", "Student: Asha Mollel", "End of term", "Mid-term 50%",
                          "Mathematics 30.0 40.0 35.0 B 3", "English 40.0 45.0 42.5 A 1", "TOTAL 70.0 85.0 77.5",
                          "Overall Position: 3 out of 4", "Student: Baraka Mollel", "English ABS 35.0 35.0 B 4",
                          "Overall Position: 4 out of 4", "Missed: English in Mid-term.", "Student: Neema Mollel",
                          "Overall Position: 1 out of 4", "Student: Rehema Mollel", "Overall Position: 2 out of 4"});
    // Juma has no result in term 1, so he gets no card and is left out of the "out of 4". The
    // year's test below has him fifth of five on his term 2 mark.
    EXPECT_FALSE(cards.contains("Juma"));
    keep(TestFiles::bytesOf(output.filePath("out/Standard_IV_Term_1_Results_2026.pdf")), "term-summary.pdf");
    const QString summary = textOf("Standard_IV_Term_1_Results_2026.pdf");
    // The average is the total over two subjects, rounded to one decimal: Asha's 77.5 / 2 = 38.75
    // prints as 38.8.
    expectInOrder(summary, {"TERM 1 RESULT - 2026", "Asha", "77.5", "38.8", "B", "3", "Baraka", "60.0", "30.0", "Neema",
                            "85.0", "42.5", "A", "1", "Rehema", "80.0", "40.0", "B", "2"});
    EXPECT_FALSE(summary.contains("Juma"));
}

TEST_F(AdminTermExport, WritesTheYearsResultOfOneClass)
{
    closeTermOne(termClass);
    // The class is named in lower case and must still find Standard IV; --cards leaves the summary
    // out.
    const Result result = run({"--year-result", "--year", "2026", "--class", "standard iv", "--cards"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), QStringList{"Standard_IV_Year_Report_Cards_2026.pdf"});
    // Juma has a dash for term 1 and 20.0 for term 2. The missing term drops out of the weighing,
    // so his year is 20.0 and not 10.0.
    expectInOrder(textOf("Standard_IV_Year_Report_Cards_2026.pdf"),
                  {"YEAR RESULT - 2026", "Term 1 50%", "Term 2 50%", "YEAR", "Student: Juma Mollel",
                   "Mathematics - 20.0 20.0 D 5", "Overall Position: 5 out of 5"});
}

TEST_F(AdminTermExport, RefusesWhatCannotBeATermsResultWithAClearMessage)
{
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Exit code 2 goes with arguments that are wrong in themselves, 1 with a well-formed request
    // that finds no result. Term 3 is a valid term, so it ends in 1, while term 4 ends in 2.
    const std::vector<Case> cases{
        {{"--term", "4", "--year", "2026", "--all"}, 2, "--term takes a term, 1 to 3"},
        {{"--term", "1", "--all"}, 2, "name the school year with --year YEAR"},
        {{"--term", "1", "--year-result", "--year", "2026", "--all"}, 2, "not both"},
        {{"--year", "2026", "--all"}, 2, "give --term T or --year-result"},
        {{"--term", "1", "--year", "2026", "--exam", "1"}, 2, "--exam names one exam"},
        {{"--term", "3", "--year", "2026", "--all"}, 1, "no pupil has a result in term 3 of 2026; no file written"},
        {{"--year-result", "--year", "2025", "--class", "Standard IV"}, 1, "no pupil has a result in 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(written().isEmpty());
    }
}

TEST_F(AdminTermExport, WritesTheTermsResultsSpreadsheetFromTheSameColumns)
{
    const Result result = run({"--class", "Standard IV", "--term", "1", "--year", "2026"},
                              QStringLiteral("export-results"), QStringLiteral("out/term.csv"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The byte order mark is removed so that the first heading can be compared from its start, and
    // the empty part after the last line break is skipped so that it does not count as a row.
    const QStringList lines = QString::fromUtf8(TestFiles::bytesOf(output.filePath("out/term.csv")))
                                  .remove(QChar(0xFEFF))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << "the heading and the four pupils with a result";
    EXPECT_TRUE(lines[0].startsWith("No,Name,Sex,Stream,Mathematics,Mathematics Grade,Mathematics Position,English,"
                                    "English Grade,English Position,Total,Average,Grade,Position"))
        << lines[0].toStdString();
    // Marks and totals drop a trailing zero (35, 60) while the average keeps one decimal (30.0).
    EXPECT_TRUE(lines[1].startsWith("1,Asha Mollel,F,A,35,B,3,42.5,A,1,77.5,38.8,B,3")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2,Baraka Mollel,M,A,25,C,4,35,B,4,60,30.0,C,4")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("3,Neema Mollel")) << lines[3].toStdString();
    // The fourth row begins with 5: the first column is the pupil's number, not a count of the
    // rows.
    EXPECT_TRUE(lines[4].startsWith("5,Rehema Mollel,F,A,37.5,B,2,42.5,A,1,80,40.0,B,2")) << lines[4].toStdString();

    const Result none = run({"--class", "Standard III", "--term", "1", "--year", "2026"},
                            QStringLiteral("export-results"), QStringLiteral("out/none.csv"));
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Standard III has no result in term 1 of 2026; nothing written"))
        << none.err.toStdString();
    // run() removed the first run's term.csv, so an empty directory here means that the refused
    // export left nothing behind.
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(AdminTermExport, WritesTheYearsResultFromTheTermsByTheCalendarsTermWeights)
{
    weighTermOne();
    // Term weights are shares of their sum: 1 and 3 make 25% and 75%. Asha's Mathematics is then
    // 36.0 x 0.25 + 40.0 x 0.75 = 39.0, and her average 39.5 x 0.25 + 42.5 x 0.75 = 41.75, printed
    // 41.8.
    weighTerms({1, 3});
    closeTermOne(termClass);
    const Result result = run({"--year-result", "--year", "2026", "--all", "--cards"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), QStringList{"Standard_IV_Year_Report_Cards_2026.pdf"});
    expectInOrder(textOf("Standard_IV_Year_Report_Cards_2026.pdf"),
                  {"YEAR RESULT - 2026", "The year's result weighs its terms: Term 1 25%, Term 2 75%.",
                   "Student: Asha Mollel", "Mathematics 36.0 40.0 39.0 B 1", "AVERAGE 39.5 42.5 41.8 A",
                   "Overall Position: 1 out of 5", "Student: Juma Mollel", "Overall Position: 5 out of 5"});
}

// The same school under the Tanzanian calendar, where the year's result comes from one examination
// and not from weighed terms.
class AdminTanzanianExport : public AdminTermExport {
protected:
    bool tanzanian() const override { return true; }
};

TEST_F(AdminTanzanianExport, WritesTheYearsResultFromTheAnnualExaminationAlone)
{
    closeTermOne(termClass);
    // Term 1 is closed and has results, which is enough for a year's result in the base fixture.
    // Here it must still be refused.
    const Result early = run({"--year-result", "--year", "2026", "--class", "Standard IV"});
    EXPECT_EQ(early.exitCode, 1) << "the Annual examination is not sat yet";
    EXPECT_TRUE(early.err.contains("no pupil has a result in 2026")) << early.err.toStdString();
    EXPECT_TRUE(written().isEmpty());

    closeToAnnual(termClass);
    const Result result = run({"--year-result", "--year", "2026", "--class", "Standard IV"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_IV_Year_Report_Cards_2026.pdf", "Standard_IV_Year_Results_2026.pdf"}));
    const QString cards = textOf("Standard_IV_Year_Report_Cards_2026.pdf");
    expectInOrder(cards, {"YEAR RESULT - 2026", "The year's result is the ANNUAL EXAMINATION's (Term 2).",
                          "Student: Asha Mollel", "Annual 100%", "Mathematics 44.0 44.0 A 1",
                          "Overall Position: 1 out of 4", "Student: Baraka Mollel", "Overall Position: 4 out of 4"});
    EXPECT_FALSE(cards.contains("Juma"));
    // Neema and Rehema tie on 80.0 and share position 2, so position 3 is skipped and Baraka is 4.
    // His average is still taken over both subjects, 30.0 / 2 = 15.0, with INC. in place of a
    // letter.
    expectInOrder(textOf("Standard_IV_Year_Results_2026.pdf"), {"YEAR RESULT - 2026",
                                                                "Asha",
                                                                "92.0",
                                                                "46.0",
                                                                "A",
                                                                "1",
                                                                "Baraka",
                                                                "30.0",
                                                                "15.0",
                                                                "INC.",
                                                                "4",
                                                                "Neema",
                                                                "80.0",
                                                                "40.0",
                                                                "B",
                                                                "2",
                                                                "Rehema",
                                                                "80.0",
                                                                "40.0",
                                                                "B",
                                                                "2"});
}

}  // namespace
