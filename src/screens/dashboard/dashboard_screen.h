#pragma once

#include "analysis/dashboard_figures.h"
#include "models/school_profile.h"

#include <QWidget>
#include <optional>

class GradeCard;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class BackgroundRead;
class StatCard;

// The "Dashboard" section, made afresh each time it is chosen in the main shell: the
// school header (the profile's school name, address and telephone, read with the
// figures, so a saved profile or a restore shows at once), the title, the backup bar
// and the school-wide figures. It only
// reads; it changes nothing. Under the grade figures it says how many marks are still
// missing in the current exams, with "Show Missing Marks" to open their list. While no
// pupil is registered a note says where to start, with "Open Setup". The figures are
// read off the window's thread (BackgroundRead) under the busy indicator and fill in
// when read; the window answers meanwhile.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr);

    // Re-reads the profile at once and starts the figures' read, showing the busy
    // indicator until they are read and redrawn; the header, title and backup bar
    // stay. A newer load supersedes one still reading. A failing read shows a notice
    // and what was read (see DashboardFigures).
    void loadStats();
    bool isLoading() const;
    const DashboardFigures& figures() const { return m_figures; }

signals:
    // The figures of the latest loadStats() are shown.
    void figuresShown();
    // "Show Missing Marks" was pressed: the shell opens the list of missing marks.
    void missingMarksRequested();
    // "Open Setup" was pressed on the note a school without pupils gets.
    void setupRequested();

private:
    QWidget* buildHeader();
    void showSchool(const std::optional<SchoolProfile>& profile);
    QWidget* buildFigures();
    void showFigures();

    DashboardFigures m_figures;
    BackgroundRead* m_read = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_schoolName = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_phone = nullptr;
    StatCard* m_registered = nullptr;
    StatCard* m_withMarks = nullptr;
    QList<GradeCard*> m_gradeCards;
    QLabel* m_missing = nullptr;
    QPushButton* m_showMissing = nullptr;
    QFrame* m_start = nullptr;
};
