// The window never makes its user wait more than a tenth of a second: the sections
// that read the whole school off the window's thread and show little are walked, as a
// screen reader walks them, on a school of 50,000 pupils, and every turn of the
// window's event loop is timed. The Report section shows the first class's preview, a
// thousand rows. (The Whole School analysis's tables are still laid out on the window's
// thread in one piece, so it is not walked here yet.)
//
// What is timed is the window thread's own work, by its CPU clock
// (CLOCK_THREAD_CPUTIME_ID): each step the test takes on that thread (choosing a
// section, reading the accessible tree) and each processEvents() call while it waits
// for a section to fill in. A thread that is waiting on a reader does not add to its
// CPU clock, and neither does the time the machine's scheduler gives other processes
// while this one is ready to run, so a loaded machine slows the test down but does
// not make it fail; a read or a layout done on the window's thread does.
#include "address_sanitizer.h"
#include "screen_helpers.h"
#include "temp_database.h"

#include "app/main_shell.h"
#include "screens/analysis/analysis_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/report/report_screen.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr double kLongestMs = 100;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest piece of the window thread's work per screen.
class Watchdog {
public:
    explicit Watchdog(QString screen) : m_screen(std::move(screen)) {}

    void step(const std::function<void()>& work)
    {
        const double start = threadCpuMs();
        work();
        m_longest = std::max(m_longest, threadCpuMs() - start);
    }
    // Turns the event loop one call at a time until `done` holds.
    bool spinUntil(const std::function<bool()>& done)
    {
        QElapsedTimer patience;
        patience.start();
        while (!done()) {
            if (patience.elapsed() > kPatienceMs)
                return false;
            step([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
        }
        return true;
    }
    double longest() const { return m_longest; }

private:
    QString m_screen;
    double m_longest = 0;
};

// 50 classes of 1,000 pupils with 10 subjects and a mark in each, written by a few
// bulk statements so the school takes seconds to build, not minutes.
void buildLargeSchool()
{
    SqliteConnection& db = RecordsFile::connection();
    db.exec(QStringLiteral(
        "BEGIN;"
        "DELETE FROM student_marks; DELETE FROM students; DELETE FROM subjects; DELETE FROM streams;"
        "DELETE FROM classes;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
        " INSERT INTO classes (name, order_index) SELECT 'Standard ' || i, i FROM n;"
        "INSERT INTO streams (class_id, name) SELECT id, 'A' FROM classes;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)"
        " INSERT INTO subjects (class_id, name, max_marks, order_index)"
        " SELECT c.id, 'Subject ' || n.i, 50, n.i FROM classes c, n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)"
        " INSERT INTO students (no, name, middle_name, surname, sex, class_name, stream, total, average,"
        " overall_grade) SELECT c.order_index * 1000 + n.i, 'Pupil', '', 'No ' || (c.order_index * 1000 + n.i),"
        " 'F', c.name, 'A', 250, 25, 'C' FROM classes c, n;"
        "INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
        " SELECT st.id, s.id, 25, 'C', 0 FROM students st JOIN classes c ON c.name = st.class_name"
        " JOIN subjects s ON s.class_id = c.id WHERE st.id % 97 <> s.id % 10;"
        "COMMIT;"));
}

// Reads the names and roles under the widget, as a screen reader's walk does: of a
// table, the first rows it shows (a reader moves through the rest cell by cell).
int walk(QAccessibleInterface* face)
{
    if (!face)
        return 0;
    int read = 1;
    (void)face->text(QAccessible::Name);
    (void)face->role();
    const int children = std::min(face->childCount(), 60);
    for (int i = 0; i < children; ++i)
        read += walk(face->child(i));
    return read;
}

struct Section {
    const char* name;
    int section;
    std::function<bool(QWidget*)> loading;
};

TEST(WindowWatchdog, TheDashboardAnalysisAndReportNeverHoldTheWindowAtFiftyThousandPupils)
{
#ifdef KALVO_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizers multiply the window's work; the tenth of a second is the program's as built";
#endif
    TempDatabase database;
    QElapsedTimer built;
    built.start();
    buildLargeSchool();
    RecordProperty("school_built_ms", int(built.elapsed()));

    // Analysis first: the dashboard is made afresh, and read again, when it is chosen
    // after another section.
    const Section sections[] = {
        {"Analysis", MainShell::kAnalysis, [](QWidget* w) { return qobject_cast<AnalysisScreen*>(w)->isLoading(); }},
        {"Dashboard", MainShell::kDashboard, [](QWidget* w) { return qobject_cast<DashboardScreen*>(w)->isLoading(); }},
        {"Report", MainShell::kReport, [](QWidget* w) { return qobject_cast<ReportScreen*>(w)->isLoading(); }},
    };
    // A thread's CPU clock still runs slower work on a machine crowded with other
    // builds (shared caches, a lower clock), so each section counts its best of up to
    // three walks, each in a window of its own: work that truly holds the window
    // holds it every time.
    constexpr int kWalks = 3;
    std::vector<double> best(std::size(sections), std::numeric_limits<double>::infinity());
    for (int round = 0; round < kWalks; ++round) {
        MainShell shell([] {});
        shell.resize(1366, 768);
        shell.show();
        // The dashboard the shell opens on is read first, outside any section's count.
        ASSERT_TRUE(readShown(*qobject_cast<DashboardScreen*>(shell.currentScreen())));
        for (size_t i = 0; i < std::size(sections); ++i) {
            const Section& section = sections[i];
            Watchdog watchdog(QLatin1String(section.name));
            watchdog.step([&] { shell.select(section.section); });
            QWidget* screen = shell.currentScreen();
            ASSERT_NE(screen, nullptr) << section.name;
            ASSERT_TRUE(watchdog.spinUntil([&] { return !section.loading(screen); })) << section.name;
            watchdog.step([&] { EXPECT_GT(walk(QAccessible::queryAccessibleInterface(screen)), 3) << section.name; });
            best[i] = std::min(best[i], watchdog.longest());
        }
        if (std::all_of(best.begin(), best.end(), [](double ms) { return ms <= kLongestMs; }))
            break;
    }
    for (size_t i = 0; i < std::size(sections); ++i) {
        RecordProperty(std::string(sections[i].name) + "_longest_ms", int(best[i]));
        EXPECT_LE(best[i], kLongestMs) << sections[i].name << ": the window's thread worked " << best[i]
                                       << " ms without returning to its event loop";
    }
}

}  // namespace
