/*
 * Checks the PDF, the workbook and the chart wording made from an exam analysis against figures
 * worked by hand for one small school. The analysis is read from the fixture's records by
 * ExamAnalysisReader and passed to a generator, and the result is read back by a separate reader:
 * PdfProbe for PDF text, openpyxl in a Python process for sheets. The command's test instead runs
 * the admin tool on the same database folder, so this process has to close the records before each
 * run. Workbooks and the tool's files go to a temporary folder owned by the fixture.
 */
#include "admin_run.h"
#include "analysis_school.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"

#include "reports/analysis_charts.h"
#include "reports/analysis_tables.h"
#include "reports/exam_analysis_reader.h"
#include "reports/report_documents.h"
#include "spreadsheets/analysis_export.h"
#include "store/records_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AnalysisDocuments : public AnalysisSchool {
protected:
    QString path(const QString& name) const { return m_output.filePath(name); }

    AdminRun admin(const QStringList& args)
    {
        RecordsFile::close();  // the tool opens the file itself
        // The tool works on the fixture's own database folder and runs inside m_output. A relative
        // name after -o therefore lands in the temporary folder, where the tests look for it with
        // m_output.filePath.
        return runAdmin(
            QStringList{QStringLiteral("analysis"), QStringLiteral("--databases"), m_database.directory()} + args,
            AdminRunOptions().inFolder(m_output.path()));
    }

    // Every sheet of a workbook read back by openpyxl: title and rows of cells.
    static QJsonArray readWorkbook(const QString& file)
    {
        QProcess python;
        // Needs python3 at this path with openpyxl installed. The workbook's path is passed as an
        // argument and reaches the script as sys.argv[1], so it needs no quoting inside the Python
        // text.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import json, sys, openpyxl\n"
                                     "book = openpyxl.load_workbook(sys.argv[1])\n"
                                     "print(json.dumps([{'title': s.title, 'rows': [list(r) for r in "
                                     "s.iter_rows(values_only=True)]} for s in book.worksheets]))\n"),
                      file});
        // These two checks do not stop the helper, which returns a value and so cannot use ASSERT.
        // If Python fails, the output does not parse and an empty array comes back, which is why
        // callers assert on the number of sheets before they index into them.
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }

    // GoogleTest builds a new fixture for each test, so one test's files are not seen by the next,
    // and the folder is removed with the fixture.
    QTemporaryDir m_output;
};

// The PDF's text holds the heading, every table's figures, the charts' captions, the
// definitions and "Page k of n" on every page.
TEST_F(AnalysisDocuments, ThePdfHoldsTheFigures)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    const QByteArray bytes = ReportDocuments::generateExamAnalysisPdf(*analysis);
    ASSERT_FALSE(bytes.isEmpty());
    keep(bytes, QStringLiteral("analysis-class.pdf"));
    const PdfProbe pdf(bytes);
    const QString text = pdf.flatText();
    // The second exam of the class is its mid-term, compared with the opener.
    expectInOrder(text, {"EXAM ANALYSIS",
                         "Standard IV - MID-TERM EXAMINATION - Term 1 - 2026",
                         "Compared with: OPENER EXAMINATION - Term 1 - 2026",
                         "Subjects",
                         "1 Maths 32.5 B 3 0 1 1 1 0 1 45 +6.5",
                         "2 English 27.0 C 0 3 0 1 1 1 1 35 " + QString(QChar(0x2212)) + "0.5",
                         "2 Science 27.0 C 0 2 1 1 1 0 2 40 Asha Ali, Baraka Bakari +5.0",
                         "Subject means",
                         "Grades in each subject",
                         "Overall",
                         "7 6 28.3 C 0 2 2 0 1 1 1 +0.8",
                         "Streams",
                         "Blue 2 2 25.0 C",
                         "Green 1 1 26.7 C",
                         "Red 4 3 30.0 C",
                         "Subject means by stream",
                         "Class mean over recent exams",
                         "Top ten",
                         "1 1 Asha Ali Red 40.0 B",
                         "Most improved",
                         "Dropped most",
                         "1 7 Fumo Faraji Blue 30.0 25.0",
                         "Missing marks",
                         "Science 6 Gati Gasper Standard IV Green",
                         "A subject's mean is over the marks"});
    const QStringList pages = pdf.pageTexts();
    // Page numbers are counted from 1 while the list is indexed from 0, and the total must equal
    // the number of pages really in the file.
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
    EXPECT_EQ(pdf.pageSize().contains(QStringLiteral("A4")), true);

    const ExamAnalysis school = ExamAnalysisReader::currentOfSchool();
    const PdfProbe schoolPdf(ReportDocuments::generateExamAnalysisPdf(school));
    // Over the whole school a pupil's row names the class as well as the stream: Halima is rank 1,
    // number 8, and her average went from 20.0 to 40.0, hence +20.0.
    expectInOrder(schoolPdf.flatText(),
                  {"EXAM ANALYSIS", "Whole School", "1 Maths 33.6 B", "Classes", "Standard IV 7 6 28.3 C",
                   "Standard III 1 1 40.0 B", "Subject means by class", "School mean over recent exams",
                   "1 8 Halima Hassan Standard III A 20.0 40.0 +20.0"});
}

// The workbook holds one sheet per table with the same cells, figures as numbers.
TEST_F(AnalysisDocuments, TheWorkbookHoldsTheSameNumbers)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    const QString file = path(QStringLiteral("analysis.xlsx"));
    // An empty string from write means success; otherwise the text it returned shows up in the
    // failure message.
    ASSERT_EQ(AnalysisExport::write(*analysis, file), QString());
    const QJsonArray sheets = readWorkbook(file);
    const std::vector<AnalysisTables::Table> tables = AnalysisTables::of(*analysis);
    // The extra sheet is the closing "Notes", which has no table behind it. The sizes are asserted
    // because the loop below pairs sheets with tables by index.
    ASSERT_EQ(sheets.size(), qsizetype(tables.size() + 1));
    for (size_t t = 0; t < tables.size(); ++t) {
        const AnalysisTables::Table& table = tables[t];
        const QJsonObject sheet = sheets.at(qsizetype(t)).toObject();
        EXPECT_EQ(sheet.value("title").toString(), table.title);
        const QJsonArray rows = sheet.value("rows").toArray();
        // Row 0 of a sheet holds the column headings, so table row r is found in sheet row r + 1.
        ASSERT_EQ(rows.size(), qsizetype(table.rows.size() + 1)) << table.title.toStdString();
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const QJsonArray cells = rows.at(qsizetype(r + 1)).toArray();
            for (int c = 0; c < table.rows[r].size(); ++c) {
                SCOPED_TRACE(
                    QStringLiteral("%1 row %2 column %3").arg(table.title).arg(r + 1).arg(c + 1).toStdString());
                QString expected = table.rows[r].at(c);
                const QJsonValue cell = cells.at(c);
                bool number = false;
                const double value = QString(expected).replace(QChar(0x2212), QLatin1Char('-')).toDouble(&number);
                // Both conditions are needed. A text column may hold digits that have to stay
                // text, and a numeric column may hold text that is no number, which is then
                // compared as a string.
                if (table.numeric[size_t(c)] && number) {
                    ASSERT_TRUE(cell.isDouble());
                    EXPECT_DOUBLE_EQ(cell.toDouble(), value);
                } else if (expected.isEmpty()) {
                    // openpyxl reads an empty cell as None, which becomes null in JSON. A cell
                    // beyond the end of the row is undefined rather than null, so a row that is
                    // too short fails here too.
                    EXPECT_TRUE(cell.isNull());
                } else {
                    EXPECT_EQ(cell.toString(), expected);
                }
            }
        }
    }
    // The figures worked by hand, as numbers: Maths' mean and its change, the class's
    // change, Fumo's fall.
    const QJsonArray subjects = sheets.at(0).toObject().value("rows").toArray();
    EXPECT_EQ(subjects.at(1).toArray().at(1).toString(), "Maths");
    EXPECT_DOUBLE_EQ(subjects.at(1).toArray().at(2).toDouble(), 32.5);
    EXPECT_DOUBLE_EQ(subjects.at(1).toArray().last().toDouble(), 6.5);
    // Sheets are picked by position, so adding or moving a table before this one shifts the index.
    // Fumo's row ends with 25.0 - 30.0 = -5.0, stored as a real negative number.
    const QJsonArray dropped = sheets.at(6).toObject().value("rows").toArray();
    EXPECT_DOUBLE_EQ(dropped.at(1).toArray().last().toDouble(), -5.0);
    EXPECT_EQ(sheets.last().toObject().value("title").toString(), "Notes");
}

// The command writes either file; its refusals are plain and end with a non-zero code.
TEST_F(AnalysisDocuments, AdminWritesAndRefusesPlainly)
{
    // Closing makes both classes' mid-terms closed exams and leaves an END OF TERM EXAMINATION
    // without marks as the current one. That is why iv.pdf, asked for without --exam, has no marks
    // to show. The ids are fetched here, before the first run closes the records.
    const auto [four, three] = closeBoth();
    ASSERT_GT(three, 0);
    // Exit code 1 is for a well-formed request that cannot be met, such as an unknown class, an
    // exam of another class or a missing folder. Code 2 is for arguments that are wrong in
    // themselves. The first case also shows that a class name matches whatever its letter case and
    // doubled spaces.
    const struct {
        QStringList args;
        int exitCode;
        QString message;  // in standard error; '' for a success
    } cases[] = {
        {{"--class", "standard  iv", "-o", "iv.pdf"}, 0, ""},
        {{"--all", "-o", "school.xlsx"}, 0, ""},
        {{"--class", "Standard IV", "--exam", QString::number(four), "-o", "closed.xlsx"}, 0, ""},
        {{"--all", "--exam", QString::number(three), "-o", "closed-school.pdf"}, 0, ""},
        {{"--class", "Standard IX", "-o", "x.pdf"},
         1,
         "no class named 'Standard IX' (classes: Standard IV, Standard III)"},
        {{"--class", "Standard III", "--exam", QString::number(four), "-o", "x.pdf"},
         1,
         QStringLiteral("no closed exam with id %1 in Standard III").arg(four)},
        {{"--all", "--exam", "999", "-o", "x.pdf"}, 1, "no closed exam with id 999"},
        {{"--all", "--exam", "first", "-o", "x.pdf"}, 2, "--exam takes a closed exam's id"},
        {{"--all", "-o", "x.csv"}, 2, "name the file to write with -o FILE.pdf or -o FILE.xlsx"},
        {{"--all"}, 2, "name the file to write with -o FILE.pdf or -o FILE.xlsx"},
        {{"-o", "x.pdf"}, 2, "name one class with --class NAME, or give --all"},
        {{"--all", "-o", "gone/x.pdf"}, 1, "cannot write gone/x.pdf: the folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun result = admin(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        if (c.message.isEmpty()) {
            // Relies on each successful case giving its file name as the last argument.
            const QString file = m_output.filePath(c.args.last());
            EXPECT_TRUE(QFile::exists(file));
            EXPECT_TRUE(result.out.contains(QStringLiteral("wrote"))) << result.out.toStdString();
        } else {
            EXPECT_TRUE(result.err.contains(QStringLiteral("kalvo-admin analysis: ") + c.message))
                << result.err.toStdString();
            // No successful case writes x.pdf, so finding it would mean that a refused run still
            // left a file behind.
            EXPECT_FALSE(QFile::exists(m_output.filePath(QStringLiteral("x.pdf"))));
        }
    }
    // What the tool wrote holds the closed exam's figures, as the current one had them.
    expectInOrder(PdfProbe(m_output.filePath(QStringLiteral("iv.pdf")), 0).flatText(),
                  {"Standard IV - END OF TERM EXAMINATION - Term 1 - 2026", "No pupil has marks yet."});
    // The id given was that of Standard III's exam, yet Maths shows the 33.6 of both classes: with
    // --all, one class's exam id stands for the whole sitting.
    expectInOrder(PdfProbe(m_output.filePath(QStringLiteral("closed-school.pdf")), 0).flatText(),
                  {"Whole School", "1 Maths 33.6 B", "Standard III 1 1 40.0 B"});
    const QJsonArray closed = readWorkbook(m_output.filePath(QStringLiteral("closed.xlsx")));
    ASSERT_FALSE(closed.isEmpty());
    // Sheet 0, row 1, column 2 is Maths' mean, the same 32.5 the exam had before it closed.
    EXPECT_DOUBLE_EQ(closed.at(0).toObject().value("rows").toArray().at(1).toArray().at(2).toDouble(), 32.5);
}

// Every chart says what it shows in words.
TEST_F(AnalysisDocuments, ChartsHaveTextAlternatives)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    // The wording is compared exactly, so a change of punctuation or number format fails here.
    // Each subject's grade counts leave out ABS and missing marks: English's 0+3+0+1+1 covers 5 of
    // the 7 pupils.
    const struct {
        AnalysisCharts::Kind kind;
        QString text;
    } cases[] = {
        {AnalysisCharts::Kind::SubjectMeans, "Subject means: Maths 32.5 (B); English 27.0 (C); Science 27.0 (C)."},
        {AnalysisCharts::Kind::SubjectGrades,
         "Grades in each subject: Maths A 3, B 0, C 1, D 1, E 1; English A 0, B 3, "
         "C 0, D 1, E 1; Science A 0, B 2, C 1, D 1, E 1."},
        {AnalysisCharts::Kind::Trend, "Class mean over 2 exams: OPENER EXAMINATION - Term 1 - 2026, 27.5; MID-TERM "
                                      "EXAMINATION - Term 1 - 2026, 28.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalysisCharts::description(c.kind, *analysis), c.text);
    // An analysis with no subjects and no trend still has to give a sentence, not an empty text.
    ExamAnalysis empty;
    EXPECT_EQ(AnalysisCharts::description(AnalysisCharts::Kind::SubjectMeans, empty), "No subjects to show.");
    EXPECT_EQ(AnalysisCharts::description(AnalysisCharts::Kind::Trend, empty), "No exams to show.");
}

}  // namespace
