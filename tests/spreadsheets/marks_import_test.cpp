#include "models/database_error.h"
#include "qstring_printer.h"
#include "marks/grading.h"
#include "marks/marks_service.h"
#include "spreadsheet_fixture.h"
#include "remarks/remark_service.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/results_export.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "test_school.h"

#include <functional>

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
        QString line = QStringLiteral("%1 %2 %3 #%4 |")
                           .arg(pupil.total)
                           .arg(pupil.average)
                           .arg(pupil.overall_grade)
                           .arg(pupil.overall_position);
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
        StructureStore::updateSubject(twinSubjects[i]);
    }
    std::vector<StudentRecord> twins;
    for (size_t i = 0; i < m_pupils.size(); ++i)
        twins.push_back(school.addPupil(qint64(11 + i), m_pupils[i].name, m_pupils[i].surname, QStringLiteral("Twin")));

    // Ties, a half mark, empty fields (which the form saves as 0, and a file gives as
    // 0), a pupil with nothing, spaces around a mark.
    const std::vector<QStringList> typed{{"45", "37.5", ""}, {"20", "41", "33"}, {"45", "12", "0"}, {"", "", ""}};
    const std::vector<SchoolSubject> subjects = school.subjects(m_seven);
    for (size_t i = 0; i < m_pupils.size(); ++i)
        MarksService::saveStudentMarks(m_pupils[i], subjects, typed[i]);

    // Rows in another order, columns in another order, found by number.
    const QByteArray csv = "No;Science;Mathematics;English\r\n"
                           "14;0;0;0\r\n"
                           "12;33;20;41\r\n"
                           "11;0;45;37.5\r\n"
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
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MarksService::saveStudentMarks(m_pupils[0], subjects, c.stored);
        const MarksImport import(CsvFile::parse("No,English\n1,40\n"), m_seven);
        ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        ASSERT_EQ(import.apply(), 1);
        EXPECT_EQ(results(*m_pupils[0].id), c.after);
    }
}

// An empty mark cell leaves the pupil's stored mark in that subject as it is, and no
// mark stays no mark: no row, no grade, no subject position. The totals are worked
// out over every subject of the class, as the marks form and the grid show them. The
// check says how many cells are left as they are.
TEST_F(MarksImportTest, AnEmptyCellLeavesTheStoredMarkAsItIs)
{
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    MarksService::saveStudentMarks(m_pupils[0], subjects, {"10", "20", "30.5"});
    const MarksImport import(CsvFile::parse("No,Mathematics,English,Science\n1,,25,\n2,40,,\n3,,,\n"), m_seven);
    ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    EXPECT_EQ(import.check().keptCells, 7);
    EXPECT_EQ(import.check().keptCellsText(), "7 empty mark cells leave the stored marks as they are.");
    ASSERT_EQ(import.apply(), 3);

    EXPECT_EQ(results(*m_pupils[0].id), "65.5 21.8 C #1 | 10 E #2 25 C #1 30.5 C #1");
    // Baraka had no marks: only Mathematics gets a row; the average counts every subject.
    EXPECT_EQ(results(*m_pupils[1].id), "40 13.3 D #2 | 40 B #1");
    // Neema's row is all empty: she stays a pupil whose marks were never saved.
    EXPECT_EQ(results(*m_pupils[2].id), "0 0  #3 |");
}

// A row with fewer or more cells than the first row has columns is a problem of that
// row: a short row must not stand for zeroed marks.
TEST_F(MarksImportTest, ARowOfTheWrongLengthIsAProblemOfThatRow)
{
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    MarksService::saveStudentMarks(m_pupils[0], subjects, {"10", "37.5", "30"});
    const QString before = results(*m_pupils[0].id);
    const MarksImport import(CsvFile::parse("No,Mathematics,English\n1,25\n2,30,20,\n3,5,20\n"), m_seven);
    EXPECT_EQ(import.check().problemTexts(),
              (QStringList{"Row 2: the row has 2 cells, but the first row names 3 columns: a cell is missing.",
                           "Row 3: the row has 4 cells, but the first row names 3 columns: a separator inside a cell "
                           "needs quotes."}));
    EXPECT_EQ(import.check().goodCount(), 1);
    ASSERT_EQ(import.apply(), 1);
    EXPECT_EQ(results(*m_pupils[0].id), before);
}

// With both a number and a name, the two must be the same pupil: the row is refused
// showing both. One pupil given twice, by two numbers or by name, is refused too.
TEST_F(MarksImportTest, TheNumberAndTheNameMustBeTheSamePupil)
{
    const QByteArray csv = "No,Name,Mathematics\n"
                           "3,Jos\xC3\xA9 \xC3\x91"
                           "and\xC3\xBA,25\n"
                           "4, juma   KIMARO ,30\n"
                           "1,Baraka Swai,20\n"
                           "2,Baraka Swai,20\n"
                           "1,,40\n";
    const MarksImport import(CsvFile::parse(csv), m_seven);
    EXPECT_EQ(import.check().problemTexts(),
              (QStringList{QString::fromUtf8("Row 2: No 3 is Neema Laizer, not \"José Ñandú\"; the number and the name "
                                             "must be the same pupil."),
                           "Row 4: No 1 is Asha Mushi, not \"Baraka Swai\"; the number and the name must be the same "
                           "pupil."}));
    EXPECT_EQ(import.check().goodCount(), 3);

    const MarksImport byParts(CsvFile::parse("No,First Name,Surname,Mathematics\n2,Asha,Mushi,20\n2,Baraka,Swai,21\n"),
                              m_seven);
    EXPECT_EQ(byParts.check().problemTexts(),
              QStringList{"Row 2: No 2 is Baraka Swai, not \"Asha Mushi\"; the number and the name must be the same "
                          "pupil."});
    EXPECT_EQ(byParts.check().goodCount(), 1);
}

// A mark stored before marks were limited (50.5 in a subject of 50) in a subject the
// file leaves out is carried as it is: it is not the file's to check.
TEST_F(MarksImportTest, AStoredMarkTheFileLeavesOutIsCarriedAsItIs)
{
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    MarksService::saveStudentMarks(m_pupils[0], subjects, {"10", "20", "30"});
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE student_marks SET marks = 50.5, grade = 'A' WHERE student_id = ? AND subject_id = ?"),
        {*m_pupils[0].id, *subjects[2].id});
    const MarksImport import(CsvFile::parse("No,English\n1,40\n"), m_seven);
    ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    ASSERT_EQ(import.apply(), 1);
    EXPECT_EQ(results(*m_pupils[0].id), "100.5 33.5 B #1 | 10 E #1 40 B #1 50.5 A #1");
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
    const QStringList texts{"45",  "45.5", "45.25", "50",  "50.5", "0",   "-0", "",
                            "1e1", "4,5",  "ABS",   "abs", "inf",  "nan", "  "};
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
    EXPECT_EQ(
        byName.check().problemTexts(),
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
        {"an unknown subject",
         "No,Mathematics,Kiswahili\n1,40,30\n",
         {"Row 1, column 3 (Kiswahili): Standard VII has no subject named \"Kiswahili\" (its subjects: Mathematics, "
          "English, Science)."}},
        {"no way to find the pupils",
         "Pupil,Mathematics\n1,40\n",
         {"Row 1, column 1 (Pupil): Standard VII has no subject named \"Pupil\" (its subjects: Mathematics, English, "
          "Science).",
          "Row 1: a column \"No\" (the pupil number) or \"Name\" is needed to find each pupil."}},
        {"no subject at all",
         "No,Name\n1,Asha Mushi\n",
         {"Row 1: no column is named after a subject of Standard VII."}},
        {"a subject twice",
         "No,Mathematics,MATHEMATICS\n1,40,30\n",
         {"Row 1, column 3 (MATHEMATICS): the column \"Mathematics\" is already column 2."}},
        {"an empty file", "", {"The file is empty."}},
        {"a binary file",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12),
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
    MarksService::saveStudentMarks(m_pupils[0], StructureStore::subjects(m_seven), {"10", "20", "30"});
    const MarksImport import(CsvFile::parse("No,Mathematics,English,Science\n1,40,40,40\n2,30,30,30\n3,20,20,20\n"),
                             m_seven);
    ASSERT_EQ(import.check().goodCount(), 3);
    RecordsFile::connection().exec(
        QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON student_marks WHEN NEW.student_id = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            .arg(*m_pupils[2].id));
    const QStringList before = dumpDatabase();
    EXPECT_THROW(import.apply(), DatabaseError);
    EXPECT_EQ(dumpDatabase(), before);
}

// What the check relied on is checked again when the import writes, inside its
// transaction: a subject of the file removed or a pupil moved to another class since
// refuses the import with the reason and writes nothing. A subject added meanwhile
// is simply not in the file: the import goes ahead and gives no mark in it.
TEST_F(MarksImportTest, OnlyARealChangeSinceTheCheckRefusesTheImport)
{
    const MarksImport beforeAdding(CsvFile::parse("No,Mathematics,English,Science\n1,40,40,40\n"), m_seven);
    ASSERT_EQ(beforeAdding.check().goodCount(), 1);
    SchoolSubject added;
    added.class_id = m_seven;
    added.name = QStringLiteral("Kiswahili");
    added.order_index = 9;
    StructureStore::insertSubject(added);
    ASSERT_EQ(beforeAdding.apply(), 1);
    EXPECT_EQ(results(*m_pupils[0].id), "120 30 C #1 | 40 B #1 40 B #1 40 B #1");

    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    const struct {
        const char* what;
        QByteArray csv;
        std::function<void()> change;
        QString reason;
    } cases[] = {
        {"the pupil moved", "No,Mathematics\n2,30\n",
         [&] {
             RecordsFile::connection().execute(
                 QStringLiteral("UPDATE students SET class_name = 'Standard VI' WHERE id = ?"), {*m_pupils[1].id});
         },
         QStringLiteral("No. 2 Baraka Swai is not in Standard VII")},
        {"a subject of the file removed", "No,English\n1,20\n", [&] { StructureStore::deleteSubject(*subjects[1].id); },
         QStringLiteral("the subject \"English\" was removed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MarksImport import(CsvFile::parse(c.csv), m_seven);
        ASSERT_EQ(import.check().goodCount(), 1);
        c.change();
        const QStringList before = dumpDatabase();
        try {
            import.apply();
            ADD_FAILURE() << "the import went ahead";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("Standard VII was changed since the file was checked (%1). Check the file again.")
                          .arg(c.reason));
        }
        EXPECT_EQ(dumpDatabase(), before);
    }
}

}  // namespace

namespace {

// The two remark columns: a filled cell is the pupil's remark as typed in the Remarks
// view, an empty one keeps the stored remark, a file without them keeps every remark,
// and a file may carry remarks alone.
TEST_F(MarksImportTest, RemarkColumnsAreOptionalAndAnEmptyCellKeepsTheStoredRemark)
{
    const qint64 asha = *m_pupils[0].id;
    const qint64 baraka = *m_pupils[1].id;
    const QString headOfA = [] {
        const std::vector<DefaultRemark> defaults = RemarkService::defaults();
        return RemarkService::defaultOf(defaults, QStringLiteral("A"))->head_teacher;
    }();
    struct Case {
        const char* what;
        const char* file;
        StudentRemark asha;
        StudentRemark baraka;
    };
    const StudentRemark ashaBefore{asha, QStringLiteral("Typed before."), std::nullopt};
    const StudentRemark barakaBefore{baraka, std::nullopt, QStringLiteral("Also typed before.")};
    const Case cases[] = {
        {"without remark columns", "No,Mathematics\n1,45\n2,20\n", ashaBefore, barakaBefore},
        {"with both columns",
         "No,Mathematics,Class Teacher Remark,Head Teacher Remark\n1,45,Works hard.,\n2,,,See me.\n",
         {asha, QStringLiteral("Works hard."), std::nullopt},
         {baraka, std::nullopt, QStringLiteral("See me.")}},
        {"remarks alone",
         "No,Head Teacher Remark\n1,\"  Well\n done. \"\n",
         {asha, QStringLiteral("Typed before."), QStringLiteral("Well done.")},
         barakaBefore},
        {"the default's own text follows the default",
         "No,Mathematics,English,Science,Head Teacher Remark\n1,45,45,45,%1\n", ashaBefore, barakaBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemarkService::saveTyped({ashaBefore, barakaBefore});
        const QString text = QString::fromUtf8(c.file).replace(QStringLiteral("%1"), headOfA);
        const MarksImport import(CsvFile::parse(text.toUtf8()), m_seven);
        ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        ASSERT_GT(import.apply(), 0);
        const std::map<qint64, StudentRemark> typed = RemarkService::typedOfClass(QStringLiteral("Standard VII"));
        const auto stored = [&typed](qint64 id) { return typed.count(id) ? typed.at(id) : StudentRemark{id, {}, {}}; };
        EXPECT_EQ(stored(asha), c.asha);
        EXPECT_EQ(stored(baraka), c.baraka);
    }
}

TEST_F(MarksImportTest, ARemarkTooLongIsAProblemOfItsRowAndNothingIsWritten)
{
    const QString tooLong(RemarkService::kMaxLength + 1, QLatin1Char('x'));
    const MarksImport import(
        CsvFile::parse(
            QStringLiteral("No,Mathematics,Class Teacher Remark\n1,40,Fine.\n2,30,%1\n").arg(tooLong).toUtf8()),
        m_seven);
    EXPECT_FALSE(import.check().clean());
    EXPECT_TRUE(
        import.check().problemTexts().join('\n').contains("A remark can be at most 160 characters; this one has 161."))
        << import.check().problemTexts().join('\n').toStdString();
}

// An export of results comes back in leaving every remark as it was: the defaults it
// wrote stay defaults, the typed ones stay typed.
TEST_F(MarksImportTest, AnExportedFileBringsTheRemarksBackUnchanged)
{
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    MarksService::saveStudentMarks(m_pupils[0], subjects, {"45", "44", "43"});
    MarksService::saveStudentMarks(m_pupils[1], subjects, {"10", "12", "9"});
    RemarkService::saveTyped({{*m_pupils[1].id, QStringLiteral("Needs help, with reading."), std::nullopt}});
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    ASSERT_EQ(table.header.mid(table.header.size() - 2), (QStringList{"Class Teacher Remark", "Head Teacher Remark"}));
    const auto before = RemarkService::typedOfClass(QStringLiteral("Standard VII"));
    const MarksImport import(CsvFile::parse(ResultsExport::csvBytes(table)), m_seven);
    ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    ASSERT_EQ(import.apply(), 2);
    EXPECT_EQ(RemarkService::typedOfClass(QStringLiteral("Standard VII")), before);
}

}  // namespace

namespace {

// A leading apostrophe is the results export's guard against formulas only in a file
// of that export, where it is taken away again and every remark comes back as stored
// (one that starts with an apostrophe too). In a file the user made, the apostrophe
// was typed and is kept.
TEST_F(MarksImportTest, ALeadingApostropheIsKeptAsTypedAndTheExportsGuardIsUndone)
{
    const qint64 asha = *m_pupils[0].id;
    const qint64 baraka = *m_pupils[1].id;
    const QStringList typed{"'=text", "'+1 on last term", "=text", "'Twas well done", "@home more", "''=x"};

    for (const QString& remark : typed) {
        SCOPED_TRACE(remark.toStdString());
        const QString file = QStringLiteral("No,Mathematics,Class Teacher Remark\n1,40,\"%1\"\n").arg(remark);
        const MarksImport import(CsvFile::parse(file.toUtf8()), m_seven);
        ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        ASSERT_EQ(import.apply(), 1);
        EXPECT_EQ(RemarkService::typedOfClass(QStringLiteral("Standard VII")).at(asha).class_teacher,
                  std::optional<QString>(remark));
    }

    const std::vector<SchoolSubject> subjects = StructureStore::subjects(m_seven);
    MarksService::saveStudentMarks(m_pupils[0], subjects, {"45", "44", "43"});
    MarksService::saveStudentMarks(m_pupils[1], subjects, {"10", "12", "9"});
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
        SCOPED_TRACE(typed.at(i).toStdString());
        RemarkService::saveTyped({{asha, typed.at(i), typed.at(i + 1)}, {baraka, typed.at(i + 1), typed.at(i)}});
        const auto before = RemarkService::typedOfClass(QStringLiteral("Standard VII"));
        const QByteArray csv = ResultsExport::csvBytes(ResultsExport::table(m_seven));
        // Nothing a spreadsheet would run: every remark starts with the guard.
        EXPECT_TRUE(csv.contains(",'" + typed.at(i).toUtf8())) << csv.toStdString();
        RemarkService::saveTyped({{asha, std::nullopt, std::nullopt}, {baraka, std::nullopt, std::nullopt}});
        const MarksImport import(CsvFile::parse(csv), m_seven);
        ASSERT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
        ASSERT_EQ(import.apply(), 2);
        EXPECT_EQ(RemarkService::typedOfClass(QStringLiteral("Standard VII")), before);
    }
}

}  // namespace
