/*
 * Checks the export of a whole school to PDF files, from loading the classes to the finished
 * documents on disk. Each test gets a freshly filled database and an empty output folder.
 * loadSchool() turns the stored classes into report states, and run() writes two documents for
 * each class that has something to report, calling back as classes finish. The tests compare the
 * returned outcome with the progress reports and with the files actually in the folder, for a full
 * run, a cancelled one and a folder that is missing.
 */
#include "pdf_probe.h"
#include "reports/school_export.h"
#include "store/records_file.h"
#include "test_school.h"
#include "store/transaction.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// Class 50 is both the last class and the one without marks, so the expected number of documents
// is 2 * (50 - 1) = 98.
constexpr int kClasses = 50;

// A school of 50 classes, "Class 1" to "Class 50", each with two subjects and three
// pupils with marks; "Class 50" has a pupil without marks only, so it has nothing to
// report and is skipped.
class SchoolExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSchool school;
        // Puts all the inserts into one transaction, which has to be committed below before the
        // tests read the data.
        Transaction transaction(RecordsFile::connection());
        for (int c = 1; c <= kClasses; ++c) {
            const QString name = QStringLiteral("Class %1").arg(c);
            const qint64 id = school.addClass(name);
            const std::vector<qint64> subjects = school.addSubjects(id, {"Maths", "English"});
            if (c == kClasses) {
                // This pupil gets no marks and the class is not ranked.
                school.addPupil(c * 10, "No", "Marks", name);
                continue;
            }
            // Numbers stay unique across the school because p is below 10: class 7 has pupils 71
            // to 73 and class 50 has pupil 500. Marks differ by pupil and by class, so pupil 2 of
            // class 7 gets 20 and 7, and data mixed up between classes would show.
            for (int p = 1; p <= 3; ++p)
                school.giveMarks(school.addPupil(c * 10 + p, QStringLiteral("Pupil%1").arg(p), "Juma", name), subjects,
                                 {double(10 * p), double(c % 50)}, "C", "C");
            // Ranking comes after the loop because places depend on the marks of the whole class.
            school.rank(id);
        }
        transaction.commit();
    }

    QStringList filesInOutput() const
    {
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // make the comparison fail.
        return QDir(m_output.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QStringList names(const QStringList& paths)
    {
        QStringList result;
        for (const QString& path : paths)
            result.append(QFileInfo(path).fileName());
        // Sorted to match the folder listing, so the comparison does not depend on the order in
        // which the workers finished.
        result.sort();
        return result;
    }

    TempDatabase m_database;
    QTemporaryDir m_output;
};

// Loading the school at once must give the same data as loading each class by its id. The sizes
// are asserted before the loops because both vectors are indexed together, and records are
// compared through toMap(), which covers more than ids.
TEST_F(SchoolExportTest, LoadsEveryClassAsTheReportScreenDoes)
{
    const std::vector<ReportState> states = SchoolExport::loadSchool();
    ASSERT_EQ(states.size(), size_t(kClasses));
    for (const ReportState& loaded : states) {
        ReportState single;
        single.load(loaded.selectedClassId);
        SCOPED_TRACE(single.className().toStdString());
        EXPECT_EQ(loaded.className(), single.className());
        EXPECT_EQ(loaded.examHeader(), single.examHeader());
        ASSERT_EQ(loaded.pupils.size(), single.pupils.size());
        for (size_t i = 0; i < single.pupils.size(); ++i)
            EXPECT_EQ(loaded.pupils[i].toMap(), single.pupils[i].toMap());
        ASSERT_EQ(loaded.marks.size(), single.marks.size());
        for (size_t i = 0; i < single.marks.size(); ++i)
            EXPECT_EQ(loaded.marks[i].toMap(), single.marks[i].toMap());
        EXPECT_EQ(loaded.subjects.size(), single.subjects.size());
    }
    const std::vector<ReportState> one = SchoolExport::loadSchool(QStringLiteral("Class 7"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front().className(), QStringLiteral("Class 7"));
    // An unknown class name gives an empty result, not an exception.
    EXPECT_TRUE(SchoolExport::loadSchool(QStringLiteral("Class 99")).empty());
}

TEST_F(SchoolExportTest, WritesEveryClassOnSeveralThreadsWithProgress)
{
    std::mutex lock;
    std::vector<SchoolExport::Progress> steps;
    const std::atomic<bool> cancel = false;
    const SchoolExport::Outcome outcome = SchoolExport::run(
        SchoolExport::loadSchool(), m_output.path(), {},
        [&](const SchoolExport::Progress& step) {
            // The vector is shared with the callback, and the lock keeps two calls from changing
            // it at the same time if the workers report together.
            std::lock_guard guard(lock);
            steps.push_back(step);
        },
        cancel, 2);

    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.classCount, kClasses);
    // A skipped class counts as done as well, so this reaches 50 although only 49 classes have
    // files.
    EXPECT_EQ(outcome.classesDone, kClasses);
    EXPECT_EQ(outcome.skippedClasses, 1);
    // Two documents of each class with marks, and nothing else (no temporary file).
    ASSERT_EQ(outcome.written.size(), 2 * (kClasses - 1));
    EXPECT_EQ(filesInOutput(), names(outcome.written));
    EXPECT_TRUE(filesInOutput().contains(QStringLiteral("Class_1_Results_2026.pdf")));
    EXPECT_TRUE(filesInOutput().contains(QStringLiteral("Class_49_Report_Cards_2026.pdf")));
    EXPECT_FALSE(filesInOutput().contains(QStringLiteral("Class_50_Results_2026.pdf")));
    for (const QString& path : outcome.written) {
        SCOPED_TRACE(path.toStdString());
        PdfProbe pdf(path, 0);
        // Report cards take one page for each of the three pupils; the summary fits on one.
        EXPECT_EQ(pdf.pages(), path.contains(QStringLiteral("Report_Cards")) ? 3 : 1);
    }
    PdfProbe cards(QDir(m_output.path()).filePath(QStringLiteral("Class_12_Report_Cards_2026.pdf")), 0);
    EXPECT_TRUE(cards.flatText().contains(QStringLiteral("Class: Class 12")));

    // One report per class, counting up to 50 without a gap, each naming its class.
    ASSERT_EQ(steps.size(), size_t(kClasses));
    QStringList reported;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The numbers must arrive in order, but the class names need not, since two workers may
        // finish in either order. The names are therefore only checked for being 50 different
        // ones.
        EXPECT_EQ(steps[i].done, int(i) + 1);
        EXPECT_EQ(steps[i].total, kClasses);
        EXPECT_EQ(steps[i].skipped, steps[i].className == QStringLiteral("Class 50"));
        // A report lists the files of its own class only, and a skipped class has none.
        EXPECT_EQ(steps[i].written.size(), steps[i].skipped ? 0 : 2);
        reported.append(steps[i].className);
    }
    reported.removeDuplicates();
    EXPECT_EQ(reported.size(), kClasses);
}

// Cancelling stops new classes from being started but does not break off one being built. With two
// workers, one class at most can still finish after the tenth.
TEST_F(SchoolExportTest, ACancelHalfWayLeavesOnlyCompleteFiles)
{
    std::atomic<bool> cancel = false;
    int seen = 0;
    const SchoolExport::Outcome outcome = SchoolExport::run(
        SchoolExport::loadSchool(), m_output.path(), {},
        [&](const SchoolExport::Progress& step) {
            seen = step.done;
            if (step.done == 10)
                cancel = true;  // as the user pressing Cancel at "Class 10 of 50"
        },
        cancel, 2);

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.error.isEmpty());
    // At most the class the other worker was building when the cancel came finishes.
    EXPECT_GE(outcome.classesDone, 10);
    EXPECT_LE(outcome.classesDone, 11);
    // A class that finishes after the cancel is still reported, so the last number seen equals the
    // final count.
    EXPECT_EQ(seen, outcome.classesDone);
    EXPECT_EQ(filesInOutput(), names(outcome.written));
    // Ten finished classes give 20 files, as the only class without documents is the last one. The
    // upper bound shows that the run did stop early.
    EXPECT_GE(outcome.written.size(), 20);
    EXPECT_LT(outcome.written.size(), 2 * (kClasses - 1));
    for (const QString& path : outcome.written) {
        SCOPED_TRACE(path.toStdString());
        // A truncated file would have no readable pages, so this checks that the files left behind
        // are complete.
        EXPECT_GT(PdfProbe(path, 0).pages(), 0);
    }
}

TEST_F(SchoolExportTest, AFolderThatCannotBeWrittenStopsWithItsName)
{
    const QString missing = m_output.filePath(QStringLiteral("gone"));
    const std::atomic<bool> cancel = false;
    int reports = 0;
    const SchoolExport::Outcome outcome = SchoolExport::run(
        SchoolExport::loadSchool(), missing, {}, [&](const SchoolExport::Progress&) { ++reports; }, cancel, 2);
    // Only the folder is compared, since either worker's document may be the first to fail. The
    // path uses the platform's separators, as the message does.
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Could not write ") + QDir::toNativeSeparators(missing)))
        << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.endsWith(QStringLiteral(": the folder does not exist"))) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.written.isEmpty());
    // A class whose document could not be written is not reported as done.
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// One class alone, given more than one thread, has its cards built beside its
// summary: the same two documents as on one thread, in the same order; a folder that
// cannot be written stops it with the first document's name and leaves nothing.
TEST_F(SchoolExportTest, OneClassOnSeveralThreadsWritesTheSameDocumentsAsOnOne)
{
    const std::vector<ReportState> oneClass = SchoolExport::loadSchool(QStringLiteral("Class 7"));
    ASSERT_EQ(oneClass.size(), size_t(1));
    const std::atomic<bool> cancel = false;
    QStringList texts[2];
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // A new folder for each thread count, so the second run cannot be helped by files of the
        // first.
        QTemporaryDir folder;
        std::vector<SchoolExport::Progress> steps;
        const SchoolExport::Outcome outcome = SchoolExport::run(
            oneClass, folder.path(), {}, [&](const SchoolExport::Progress& step) { steps.push_back(step); }, cancel,
            threads);
        EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        EXPECT_EQ(outcome.classesDone, 1);
        ASSERT_EQ(outcome.written.size(), 2);
        // The order is fixed, summary before cards, even when the two are built side by side.
        EXPECT_EQ(QFileInfo(outcome.written[0]).fileName(), QStringLiteral("Class_7_Results_2026.pdf"));
        EXPECT_EQ(QFileInfo(outcome.written[1]).fileName(), QStringLiteral("Class_7_Report_Cards_2026.pdf"));
        ASSERT_EQ(steps.size(), size_t(1));
        EXPECT_EQ(steps[0].written, outcome.written);
        for (const QString& path : outcome.written)
            texts[threads - 1].append(PdfProbe(path, 0).flatText());
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[1].value(1).contains(QStringLiteral("Class: Class 7")));

    const QString missing = m_output.filePath(QStringLiteral("gone"));
    const SchoolExport::Outcome failed = SchoolExport::run(oneClass, missing, {}, {}, cancel, 2);
    // With a single class the failing document is known, so the whole file name can be expected:
    // the summary's, although the cards are built at the same time.
    EXPECT_TRUE(
        failed.error.startsWith(QStringLiteral("Could not write ") +
                                QDir::toNativeSeparators(missing + QStringLiteral("/Class_7_Results_2026.pdf"))))
        << failed.error.toStdString();
    EXPECT_TRUE(failed.written.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

}  // namespace
