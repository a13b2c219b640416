/*
 * Checks the dashboard's figures twice over: first the counting and rounding by themselves, then
 * the cards a real screen shows. Tests write pupils into a temporary database, build a screen, and
 * read its cards through helpers that first wait for the pending read, because the figures arrive
 * from another thread. The expected shares rest on one rule: the base is every registered pupil,
 * graded or not. The last two tests stop the first read at a gate to fix the order in which
 * overlapping reads finish; there the hooks must be in place before the screen is built, since
 * building it starts a read.
 */
#include "analysis/dashboard_figures.h"
#include "models/database_error.h"
#include "screens/dashboard/backup_bar.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/grade_card.h"
#include "screens/dashboard/stat_card.h"
#include "ui/widgets/busy_indicator.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "screen_helpers.h"
#include "screens/shared/background_read.h"
#include "temp_database.h"
#include "gate.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

// One pupil as the marks save leaves it: total and overall grade ('' = never saved).
void addPupil(qint64 no, double total, const QString& grade)
{
    StudentRecord pupil;
    pupil.no = no;
    pupil.name = QStringLiteral("Pupil %1").arg(no);
    pupil.class_name = QStringLiteral("Standard VII");
    pupil.stream = QStringLiteral("A");
    pupil.total = total;
    // Left unrounded: a total of 310 is stored with an average of about 44.29.
    pupil.average = total / 7;
    pupil.overall_grade = grade;
    PupilStore::insert(pupil);
}

// The school of the issue: 8 pupils, 3 graded "A", 2 graded "C", 3 without marks.
void seedEightPupils()
{
    // One counter runs through all three loops, so the pupils are numbered 1 to 8 without a repeat
    // and a test can add number 9 afterwards.
    qint64 no = 1;
    for (int i = 0; i < 3; ++i)
        addPupil(no++, 310, QStringLiteral("A"));
    for (int i = 0; i < 2; ++i)
        addPupil(no++, 170, QStringLiteral("C"));
    // These three have both a zero total and no grade, so they raise the registered count but
    // neither the count with marks nor a grade card.
    for (int i = 0; i < 3; ++i)
        addPupil(no++, 0, QString());
}

// One row of the table below: count out of registered, and the whole percentage it must give.
struct PercentCase {
    int count;
    int registered;
    int expected;
};

// Needs no database, because percent() works from its two arguments alone.
class Percent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(Percent, RoundsHalvesUpOverEveryRegisteredPupil)
{
    const PercentCase c = GetParam();
    EXPECT_EQ(DashboardFigures::percent(c.count, c.registered), c.expected) << c.count << " of " << c.registered;
}

INSTANTIATE_TEST_SUITE_P(Table, Percent,
                         ::testing::Values(PercentCase{3, 8, 38},    // 37.5 rounds up
                                           PercentCase{2, 8, 25},    // exact
                                           PercentCase{1, 8, 13},    // 12.5 rounds up
                                           PercentCase{1, 3, 33},    // 33.3 rounds down
                                           PercentCase{2, 3, 67},    // 66.7 rounds up
                                           PercentCase{1, 200, 1},   // 0.5 rounds up
                                           PercentCase{1, 201, 0},   // 0.497 rounds down
                                           PercentCase{0, 8, 0},     // nobody with the grade
                                           PercentCase{8, 8, 100},   // everybody
                                           PercentCase{0, 0, 0},     // empty school
                                           PercentCase{5, 0, 0},     // no base, whatever the count
                                           PercentCase{1, -1, 0}));  // a base below 1 is no base

// A new fixture object is made for each test, so every test starts with its own database and
// counts just the pupils it added.
class Figures : public ::testing::Test {
protected:
    TempDatabase m_temp;
};

TEST_F(Figures, SeededSchoolGivesCountsAndShares)
{
    seedEightPupils();
    DashboardFigures figures;
    figures.refresh();
    EXPECT_EQ(figures.registered, 8);
    // The 3 with "A" and the 2 with "C"; the three pupils with no total are left out.
    EXPECT_EQ(figures.withMarks, 5);
    EXPECT_EQ(figures.countFor(QStringLiteral("A")), 3);
    EXPECT_EQ(figures.countFor(QStringLiteral("C")), 2);
    EXPECT_EQ(figures.countFor(QStringLiteral("B")), 0);
    EXPECT_EQ(figures.countFor(QString()), 3);
    EXPECT_EQ(figures.countFor(QStringLiteral("Z")), 0);  // absent from the distribution
}

// A refresh is not all or nothing. The registered count is read first and moves from 8 to 9, while
// the figures that need the total column keep the values of the first refresh: 5 with marks, not
// 6, and 3 with "A", not 4.
TEST_F(Figures, FailedReadKeepsEarlierNewValuesAndLaterOldOnes)
{
    seedEightPupils();
    DashboardFigures figures;
    figures.refresh();
    addPupil(9, 300, QStringLiteral("A"));
    // Without a total column the second read fails; the first still works.
    RecordsFile::connection().exec(QStringLiteral("ALTER TABLE students RENAME COLUMN total TO total_old"));
    EXPECT_THROW(figures.refresh(), DatabaseError);
    EXPECT_EQ(figures.registered, 9);
    EXPECT_EQ(figures.withMarks, 5);
    EXPECT_EQ(figures.countFor(QStringLiteral("A")), 3);
}

// Shared lookups for tests that read a whole screen. Cards are found by accessible name, so
// renaming a card's accessible name breaks these tests even if it looks the same.
class Dashboard : public ::testing::Test {
protected:
    // The figures are read off the window's thread; every look at them waits for the
    // newest read to be shown.
    static void waitForFigures(DashboardScreen& screen)
    {
        // qWaitFor keeps processing events while it waits, which the result from the reading
        // thread needs in order to be delivered here. A plain sleep would block the delivery.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading(); }, kPatienceMs));
    }
    static StatCard* stat(DashboardScreen& screen, const QString& label)
    {
        waitForFigures(screen);
        for (StatCard* card : screen.findChildren<StatCard*>()) {
            if (card->accessibleName() == label)
                return card;
        }
        // Marks the test as failed without ending it; the caller then gets null.
        ADD_FAILURE() << "no stat card " << label.toStdString();
        return nullptr;
    }
    static GradeCard* grade(DashboardScreen& screen, const QString& letter)
    {
        waitForFigures(screen);
        for (GradeCard* card : screen.findChildren<GradeCard*>()) {
            if (card->accessibleName() == QStringLiteral("Grade ") + letter)
                return card;
        }
        ADD_FAILURE() << "no grade card " << letter.toStdString();
        return nullptr;
    }
    // "count percent" of every card, A to E.
    static QStringList gradeTexts(DashboardScreen& screen)
    {
        QStringList texts;
        for (const char* letter : {"A", "B", "C", "D", "E"}) {
            GradeCard* card = grade(screen, QLatin1String(letter));
            // A missing card adds an empty text, so the list keeps five entries and the later
            // grades stay in their places.
            texts << (card ? card->countText() + QLatin1Char(' ') + card->percentText() : QString());
        }
        return texts;
    }

    // Outlives the screens, which are local to the test bodies and so are destroyed first.
    TempDatabase m_temp;
};

// The shares add up to 63%, not 100%: 3 of 8 is 37.5, rounded up to 38, 2 of 8 is 25, and the
// three pupils without a grade have no card.
TEST_F(Dashboard, ShowsTheSeededSchool)
{
    seedEightPupils();
    DashboardScreen screen;
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("5"));
    EXPECT_EQ(gradeTexts(screen), QStringList({QStringLiteral("3 38%"), QStringLiteral("0 0%"), QStringLiteral("2 25%"),
                                               QStringLiteral("0 0%"), QStringLiteral("0 0%")}));
}

// With nobody registered the base is 0, and the cards must still show 0% rather than fail on the
// division.
TEST_F(Dashboard, EmptySchoolShowsZeroEverywhere)
{
    DashboardScreen screen;
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("0"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("0"));
    for (const QString& text : gradeTexts(screen))
        EXPECT_EQ(text, QStringLiteral("0 0%"));
}

// The two kinds of card count by different things: a grade card by the stored grade, "With Marks
// Entered" by a total above zero. Pupil 1 therefore counts as an E, 1 of 2 or 50%, but not as
// having marks.
TEST_F(Dashboard, AllZeroMarksCountOnTheECardButNotAsMarksEntered)
{
    addPupil(1, 0, QStringLiteral("E"));
    addPupil(2, 120, QStringLiteral("D"));
    DashboardScreen screen;
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("2"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("1"));
    EXPECT_EQ(grade(screen, QStringLiteral("E"))->countText(), QStringLiteral("1"));
    EXPECT_EQ(grade(screen, QStringLiteral("E"))->percentText(), QStringLiteral("50%"));
    EXPECT_EQ(grade(screen, QStringLiteral("D"))->percentText(), QStringLiteral("50%"));
}

// "INC." gets no sixth card, yet its pupils stay in the base, so one B among three is 33%. Their
// totals of 90 and 95 also count as marks entered, which makes 3.
TEST_F(Dashboard, IncompletePupilsCountInTheBaseButHaveNoCard)
{
    addPupil(1, 200, QStringLiteral("B"));
    addPupil(2, 90, QStringLiteral("INC."));
    addPupil(3, 95, QStringLiteral("INC."));
    DashboardScreen screen;
    EXPECT_EQ(screen.findChildren<GradeCard*>().size(), 5);
    EXPECT_EQ(grade(screen, QStringLiteral("B"))->percentText(), QStringLiteral("33%"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("3"));
}

TEST_F(Dashboard, LoadStatsReadsTheStoreAgain)
{
    DashboardScreen screen;
    // The first read must end before the pupils are added, or it could already find them and the 0
    // expected below would not hold.
    waitForFigures(screen);
    seedEightPupils();
    // No read is pending here, so the card still shows the empty school: a change in the store
    // alone does not update the screen.
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("0"));
    screen.loadStats();
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
    EXPECT_EQ(grade(screen, QStringLiteral("A"))->percentText(), QStringLiteral("38%"));
}

TEST_F(Dashboard, RestoreThroughTheBackupBarReadsTheFiguresAgain)
{
    seedEightPupils();
    QTemporaryDir saved;
    const QString copy = saved.filePath(QStringLiteral("kalvo_backup_copy.db"));
    // The connection is closed before the file is copied, so the copy is taken from a database
    // that is not in use.
    RecordsFile::close();
    ASSERT_TRUE(QFile::copy(RecordsFile::databasePath(), copy));
    // Emptied after the copy was made, so the 8 expected at the end can come from nowhere but the
    // restored file.
    PupilStore::removeAll();

    DashboardScreen screen;
    screen.show();
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("0"));
    auto* bar = screen.findChild<BackupBar*>();
    ASSERT_NE(bar, nullptr);
    // The file name and the answer are set before restore() runs, so that nobody has to respond
    // while the test is running.
    FileDialog::setNextFileName(copy);
    MessageBox::setNextAnswer(true);
    bar->restore();
    // The test never calls loadStats() itself, so the new figures show that the restore started a
    // read.
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("5"));
    EXPECT_EQ(grade(screen, QStringLiteral("A"))->percentText(), QStringLiteral("38%"));
}

TEST_F(Dashboard, FailedLoadStillShowsWhatWasRead)
{
    seedEightPupils();
    DashboardScreen screen;
    // The first read has to finish while the total column still exists; the 5 expected below is
    // the value it leaves on the card.
    waitForFigures(screen);
    addPupil(9, 0, QString());
    RecordsFile::connection().exec(QStringLiteral("ALTER TABLE students RENAME COLUMN total TO total_old"));
    screen.loadStats();  // no exception escapes
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("9"));
    EXPECT_EQ(stat(screen, QStringLiteral("With Marks Entered"))->value(), QStringLiteral("5"));
    // The shares follow the new base at once: 3 of 9.
    EXPECT_EQ(grade(screen, QStringLiteral("A"))->percentText(), QStringLiteral("33%"));
}

TEST_F(Dashboard, ShowsTheSeededSchoolsHeaderAndTitle)
{
    DashboardScreen screen;
    QStringList texts;
    for (QLabel* label : screen.findChildren<QLabel*>())
        texts << label->text();
    // A new installation's sample profile is St. Kelwin's, and its header is St. Kelwin's.
    for (const char* expected : {"ST.KELWIN NURSERY AND PRIMARY SCHOOL", "HILLVIEW DAR-ES-SALAAM",
                                 "P.O. BOX 61937, Tel 0700 555123, 0700555987 | Tel: 0700 555123 / 0700555987",
                                 "EXAMINATION RECORDS SYSTEM", "Grade Distribution", "41 - 50", "0 - 10"})
        EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected;
    QLabel* logo = nullptr;
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->accessibleName() == QStringLiteral("School logo"))
            logo = label;
    }
    ASSERT_NE(logo, nullptr);
    const QPixmap image = logo->pixmap();
    ASSERT_FALSE(image.isNull());
    // The size is measured in device-independent pixels, so the limit of 64 holds on scaled
    // displays too: an image 128 pixels wide with a ratio of 2 measures 64.
    const QSizeF shown = image.deviceIndependentSize();
    EXPECT_LE(shown.width(), 64);
    EXPECT_LE(shown.height(), 64);
    EXPECT_TRUE(shown.width() == 64 || shown.height() == 64);  // scaled to fit, proportions kept
}

}  // namespace

// Holds the first read of the figures at its start until the gate opens; the reads
// after it run through. Counts the reads that ended.
class HeldFirstRead {
public:
    // The hooks keep a pointer to this object, so it must stay in place while they are set, and it
    // must exist before the screen whose first read it is to hold.
    HeldFirstRead()
    {
        BackgroundRead::setStartHook([this] {
            // Stored before held is set, so a test that has seen held as true also finds the
            // thread's id.
            readerThread = std::this_thread::get_id();
            // The increment returns the old value in one atomic step, so exactly one read gets 0
            // and waits, even if two start together.
            if (m_started++ == 0) {
                held = true;
                EXPECT_TRUE(gate.wait());
            }
        });
        BackgroundRead::setEndHook([this] { ++ended; });
    }
    ~HeldFirstRead()
    {
        // Opened first, so a read still held when a test ends early is let go; then the hooks are
        // cleared, as they point into this object.
        gate.open();
        BackgroundRead::setStartHook({});
        BackgroundRead::setEndHook({});
    }
    // Waits until the first read is held at its start, so a read started after this
    // cannot reach the hook first.
    bool waitUntilHeld()
    {
        return QTest::qWaitFor([this] { return held.load(); }, kPatienceMs);
    }
    Gate gate;
    // Atomic, like the members after it, because the reading thread writes it while the test's
    // thread looks at it.
    std::atomic<bool> held{false};
    std::atomic<int> ended{0};
    std::atomic<std::thread::id> readerThread{};

private:
    std::atomic<int> m_started{0};
};

TEST_F(Dashboard, ReadsTheFiguresOffTheWindowsThreadWhileTheWindowAnswers)
{
    seedEightPupils();
    HeldFirstRead held;
    DashboardScreen screen;
    screen.show();
    ASSERT_TRUE(held.waitUntilHeld());
    ASSERT_TRUE(screen.isLoading());
    // The figures' own indicator, not the backup bar's.
    BusyIndicator* busy = nullptr;
    // inherits() compares the class name as text, so renaming BackupBar would stop it from being
    // left out here.
    for (BusyIndicator* indicator : screen.findChildren<BusyIndicator*>()) {
        if (!indicator->parentWidget()->inherits("BackupBar") && indicator->isVisible())
            busy = indicator;
    }
    ASSERT_NE(busy, nullptr);
    // The event loop turns while the read is held: a queued call is run.
    bool answered = false;
    // A zero timer fires once the event loop runs again, so its call arrives only if the window's
    // thread is not blocked by the held read.
    QTimer::singleShot(0, &screen, [&] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kPatienceMs));
    EXPECT_TRUE(screen.isLoading());
    EXPECT_NE(held.readerThread.load(), std::this_thread::get_id());

    held.gate.open();
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
    EXPECT_FALSE(busy->isVisible());
}

TEST_F(Dashboard, ANewerLoadWinsOverAnEarlierOneStillReading)
{
    // Declared before the screen, so that the hooks catch the read its constructor starts.
    HeldFirstRead held;
    DashboardScreen screen;  // its first read is held before it reads anything
    ASSERT_TRUE(held.waitUntilHeld());
    seedEightPupils();
    screen.loadStats();
    // Passes while the first read is still held, so loading ends with the newest read and does not
    // wait for older ones.
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
    // Only the second read has ended, which proves that the first is still at the gate.
    EXPECT_EQ(held.ended.load(), 1);

    // The earlier read, let go after the school changed, never shows what it finds.
    PupilStore::removeAll();
    held.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.ended.load() == 2; }, kPatienceMs));
    QCoreApplication::processEvents();  // its outcome was sent before it ended
    EXPECT_FALSE(screen.isLoading());
    // The store is empty by now, so a late result from the first read would have turned this 8
    // into 0.
    EXPECT_EQ(stat(screen, QStringLiteral("Registered Pupils"))->value(), QStringLiteral("8"));
}
