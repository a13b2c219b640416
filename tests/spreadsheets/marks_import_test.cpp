#include "models/database_error.h"
#include "qstring_printer.h"
#include "results/grading.h"
#include "results/marks_service.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/marks_import.h"
#include "store/database_service.h"
#include "test_school.h"

namespace {

// Standard VII holds Asha Mushi (1), Baraka Swai (2), Neema Laizer (3) and Juma
// Kimaro (4); Standard VI holds Grace Lyimo (5).
class MarksImportTest : public SpreadsheetTest {
protected:
    void SetUp() override
    {
        SpreadsheetTest::SetUp();
        TestSchool& school = m_school;
        const char* names[][2] = {{"Asha", "Mushi"}, {"Baraka", "Swai"}, {"Neema", "Laizer"}, {"Juma", "Kimaro"}};
        for (qint64 i = 0; i < 4; ++i)
            m_pupils.push_back(school.addPupil(i + 1, names[i][0], names[i][1], QStringLiteral("Standard VII"),
                                               i % 2 ? QStringLiteral("B") : QStringLiteral("A")));
        school.addPupil(5, QStringLiteral("Grace"), QStringLiteral("Lyimo"), QStringLiteral("Standard VI"));
    }

    // A pupil's stored results as one line: totals, grade and position, then each
    // subject's mark, grade and position in subject order.
    static QString results(qint64 pupilId)
    {
        const StudentRecord pupil = TestSchool::pupil(pupilId);
        QString line = QStringLiteral("%1 %2 %3 #%4 |").arg(pupil.total).arg(pupil.average).arg(pupil.overall_grade).arg(
            pupil.overall_position);
        for (const auto& [subject, marks, grade, position] : TestSchool::markRows(pupilId))
            line += QStringLiteral(" %1 %2 #%3").arg(marks).arg(grade).arg(position);
        return line;
    }

    std::vector<StudentRecord> m_pupils;
};

// The same marks through a file and through the per-pupil form give the very same
// stored marks, grades, totals, averages and positions. Twin classes with the same
// subjects and pupils take one path each.
TEST_F(MarksImportTest, AFileSavesWhatThePupilFormsSave)
{
    TestSchool& school = m_school;
    const qint64 twin = school.addClass(QStringLiteral("Twin"), {QStringLiteral("A")}, {50, 50, 50}, 3);
    const QStringList subjectNames{"Mathematics", "English", "Science"};
    std::vector<SchoolSubject> twinSubjects = school.subjects(twin);
    for (size_t i = 0; i < twinSubjects.size(); ++i) {
        twinSubjects[i].name = subjectNames.at(qsizetype(i));
        DatabaseService::updateSubject(twinSubjects[i]);
    }
    std::vector<StudentRecord> twins;
    for (size_t i = 0; i < m_pupils.size(); ++i)
        twins.push_back(school.addPupil(qint64(11 + i), m_pupils[i].name, m_pupils[i].surname, QStringLiteral("Twin")));

    // Ties, a half mark, empty fields, a pupil with nothing, spaces around a mark.
    const std::vector<QStringList> typed{{"45", "37.5", ""}, {"20", "41", "33"}, {"45", "12", "0"}, {"", "", ""}};
    const std::vector<SchoolSubject> subjects = school.subjects(m_seven);
    for (size_t i = 0; i < m_pupils.size(); ++i)
        MarksService::saveStudentMarks(m_pupils[i], subjects, typed[i]);

    // Rows in another order, columns in another order, found by number.
    const QByteArray csv = "No;Science;Mathematics;English\r\n"
                           "14;;;\r\n"
                           "12;33;20;41\r\n"
                           "11;;45;37.5\r\n"
                           "13;0;\" 45 \";12\r\n";
    const MarksImport import(CsvFile::parse(csv), twin);
    ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    EXPECT_EQ(import.apply(), 4);

    for (size_t i = 0; i < m_pupils.size(); ++i) {
        SCOPED_TRACE(m_pupils[i].name.toStdString());
        EXPECT_EQ(results(*twins[i].id), results(*m_pupils[i].id));
    }
    // And ranked, not just equal: Baraka (94) is first overall; Asha and Neema share
    // first place in Mathematics with 45.
    EXPECT_EQ(TestSchool::pupil(*twins[1].id).overall_position, 1);
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*twins[0].id)[0]), 1);  // 45 shares Mathematics first place
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*twins[2].id)[0]), 1);
}

// A subject the file has no column for keeps the stored mark, an absent pupil's
// "ABS" too; the totals are worked out again over every subject, as the form does
// with its loaded fields.
TEST_F(MarksImportTest, ASubjectLeftOutKeepsItsStoredMark)
{
    const struct {
        const char* what;
        QStringList stored;
        const char* after;
    } cases[] = {
        {"a mark", {"10", "20", "30.5"}, "80.5 26.8 C #1 | 10 E #1 40 B #1 30.5 C #1"},
        {"absent", {"ABS", "20", "30.5"}, "70.5 23.5 INC. #1 | 0 ABS #0 40 B #1 30.5 C #1"},
    };
    const std::vector<SchoolSubject> subjects = DatabaseService::getSubjects(m_seven);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MarksService::saveStudentMarks(m_pupils[0], subjects, c.stored);
        const MarksImport import(CsvFile::parse("No,English\n1,40\n"), m_seven);
        ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        ASSERT_EQ(import.apply(), 1);
        EXPECT_EQ(results(*m_pupils[0].id), c.after);
    }
}

// Every problem is named by row and column; good rows stay importable.
TEST_F(MarksImportTest, NamesEveryProblemByRowAndColumn)
{
    const QByteArray csv = "No,Name,Mathematics,English,Science\n"
                           "1,Asha Mushi,45,37.5,\n"
                           "99,Ghost,10,10,10\n"
                           "5,Grace Lyimo,10,10,10\n"
                           "2,Baraka Swai,4x,51,-1\n"
                           "3,Neema Laizer,ABS,10,10\n"
                           "1,Asha Mushi,1,1,1\n"
                           "x,Juma,1,1,1\n"
                           ",Juma,1,1,1\n"
                           "4,Juma Kimaro, 50 ,0,\n";
    const MarksImport import(CsvFile::parse(csv), m_seven);
    EXPECT_TRUE(import.check().fileProblems.empty());
    EXPECT_EQ(import.check().problemTexts(),
              (QStringList{
                  "Row 3, column 1 (No): no pupil has the number 99.",
                  "Row 4, column 1 (No): Grace Lyimo (No 5) is in Standard VI, not in Standard VII.",
                  "Row 5, column 3 (Mathematics): \"4x\" is not a mark: Enter a number.",
                  "Row 5, column 4 (English): \"51\" is not a mark: Marks must be 0-50.",
                  "Row 5, column 5 (Science): \"-1\" is not a mark: Marks must be 0-50.",
                  "Row 7: Asha Mushi (No 1) is already on row 2.",
                  "Row 8, column 1 (No): \"x\" is not a pupil number.",
                  "Row 9, column 1 (No): the pupil number is missing.",
              }));
    // Row 6 marks a paper "ABS": an absent pupil, not a problem.
    EXPECT_EQ(import.check().goodCount(), 3);

    const QStringList before = dumpDatabase();
    ASSERT_EQ(import.apply(), 3);
    EXPECT_NE(dumpDatabase(), before);
    EXPECT_EQ(TestSchool::pupil(*m_pupils[0].id).total, 82.5);
    EXPECT_EQ(TestSchool::pupil(*m_pupils[3].id).total, 50);
    EXPECT_EQ(TestSchool::pupil(*m_pupils[1].id).total, 0) << "a row with problems is not imported";
}

// Every mark text gets the verdict the marks form gives the same field text.
TEST_F(MarksImportTest, EachMarkIsCheckedAsTheFormChecksIt)
{
    const QStringList texts{"45", "45.5", "45.25", "50", "50.5", "0", "-0", "", "1e1", "4,5", "ABS", "abs", "inf", "nan",
                            "  "};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Semicolons, so the decimal comma stays inside its cell; quoted, so spaces stay.
        const QString csv = QStringLiteral("No;Mathematics\n1;\"%1\"\n").arg(text);
        const MarksImport import(CsvFile::parse(csv.toUtf8()), m_seven);
        const QString formMessage = Grading::validate(text, 50);
        EXPECT_EQ(import.check().goodCount(), formMessage.isEmpty() ? 1 : 0);
        if (!formMessage.isEmpty()) {
            EXPECT_EQ(import.check().problemTexts(),
                      QStringList{QStringLiteral("Row 2, column 2 (Mathematics): \"%1\" is not a mark: %2.")
                                      .arg(text.trimmed(), formMessage)});
        }
    }
    // "ABS" marks an absent pupil; two decimal places are refused; a decimal comma is
    // not a number.
    EXPECT_TRUE(Grading::validate(QStringLiteral("ABS"), 50).isEmpty());
    EXPECT_EQ(Grading::validate(QStringLiteral("45.25"), 50), Grading::kOneDecimal);
    EXPECT_FALSE(Grading::validate(QStringLiteral("4,5"), 50).isEmpty());
}

// Pupils found by name: any case and spacing; another class, a stranger, or two
// pupils of the same name are problems of their row.
TEST_F(MarksImportTest, FindsPupilsByNameWithoutANumberColumn)
{
    m_school.addPupil(6, QStringLiteral("Neema"), QStringLiteral("Laizer"), QStringLiteral("Standard VII"));
    const QByteArray csv = "Name,Mathematics\n"
                           "asha   MUSHI,40\n"
                           "Grace Lyimo,30\n"
                           "Nobody Here,30\n"
                           "Neema Laizer,30\n"
                           ",30\n";
    const MarksImport byName(CsvFile::parse(csv), m_seven);
    EXPECT_EQ(byName.check().problemTexts(),
              (QStringList{"Row 3, column 1 (Name): Grace Lyimo is in Standard VI, not in Standard VII.",
                           "Row 4, column 1 (Name): no pupil named \"Nobody Here\" is registered.",
                           "Row 5, column 1 (Name): 2 pupils of Standard VII are named \"Neema Laizer\"; add the column "
                           "\"No\" to tell them apart.",
                           "Row 6, column 1 (Name): the pupil's name is missing."}));
    EXPECT_EQ(byName.check().goodCount(), 1);

    const MarksImport byParts(CsvFile::parse("Surname,First Name,Mathematics\nKimaro,Juma,12\n"), m_seven);
    ASSERT_TRUE(byParts.check().clean()) << byParts.check().problemTexts().join('\n').toStdString();
    ASSERT_EQ(byParts.apply(), 1);
    EXPECT_EQ(TestSchool::pupil(*m_pupils[3].id).total, 12);
}

// Wrong headers and unreadable files import nothing, and say why.
TEST_F(MarksImportTest, AWrongFileImportsNothing)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList problems;
    } cases[] = {
        {"an unknown subject", "No,Mathematics,Kiswahili\n1,40,30\n",
         {"Row 1, column 3 (Kiswahili): Standard VII has no subject named \"Kiswahili\" (its subjects: Mathematics, "
          "English, Science)."}},
        {"no way to find the pupils", "Pupil,Mathematics\n1,40\n",
         {"Row 1, column 1 (Pupil): Standard VII has no subject named \"Pupil\" (its subjects: Mathematics, English, "
          "Science).",
          "Row 1: a column \"No\" (the pupil number) or \"Name\" is needed to find each pupil."}},
        {"no subject at all", "No,Name\n1,Asha Mushi\n", {"Row 1: no column is named after a subject of Standard VII."}},
        {"a subject twice", "No,Mathematics,MATHEMATICS\n1,40,30\n",
         {"Row 1, column 3 (MATHEMATICS): the column \"Mathematics\" is already column 2."}},
        {"an empty file", "", {"The file is empty."}},
        {"a binary file", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12),
         {"The file is not a CSV text file. Save the sheet from the spreadsheet program as \"CSV UTF-8\" and choose "
          "that file."}},
    };
    const QStringList before = dumpDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MarksImport import(CsvFile::parse(c.bytes), m_seven);
        EXPECT_EQ(import.check().problemTexts(), c.problems);
        EXPECT_EQ(import.check().goodCount(), 0);
        EXPECT_EQ(import.apply(), 0);
        EXPECT_EQ(dumpDatabase(), before);
    }
}

// A failure part-way (the database refusing the third pupil's marks) rolls back the
// marks, totals and positions of every pupil of the import.
TEST_F(MarksImportTest, AFailedImportLeavesTheDatabaseAsItWas)
{
    MarksService::saveStudentMarks(m_pupils[0], DatabaseService::getSubjects(m_seven), {"10", "20", "30"});
    const MarksImport import(CsvFile::parse("No,Mathematics,English,Science\n1,40,40,40\n2,30,30,30\n3,20,20,20\n"),
                             m_seven);
    ASSERT_EQ(import.check().goodCount(), 3);
    DatabaseService::database().exec(QStringLiteral(
        "CREATE TRIGGER refuse_third BEFORE INSERT ON student_marks WHEN NEW.student_id = %1 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                         .arg(*m_pupils[2].id));
    const QStringList before = dumpDatabase();
    EXPECT_THROW(import.apply(), DatabaseError);
    EXPECT_EQ(dumpDatabase(), before);
}

// A subject added between the check and the import: the checked rows no longer fit
// the class, so the import is refused with a reason and writes nothing.
TEST_F(MarksImportTest, AClassChangedAfterTheCheckIsNotImported)
{
    const MarksImport import(CsvFile::parse("No,Mathematics,English,Science\n1,40,40,40\n"), m_seven);
    ASSERT_EQ(import.check().goodCount(), 1);
    SchoolSubject added;
    added.class_id = m_seven;
    added.name = QStringLiteral("Kiswahili");
    added.order_index = 9;
    DatabaseService::insertSubject(added);
    const QStringList before = dumpDatabase();
    try {
        import.apply();
        ADD_FAILURE() << "the import went ahead";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Standard VII was changed since the file was checked")))
            << error.what();
    }
    EXPECT_EQ(dumpDatabase(), before);
}

}  // namespace
