#pragma once

#include "results/dashboard_figures.h"

#include <QWidget>

class GradeCard;
class QStackedWidget;
class StatCard;

// The "Dashboard" section, made afresh each time it is chosen in the main shell: the
// school header, the title, the backup bar and the school-wide figures. It only
// reads; it changes nothing.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr);

    // Re-reads the figures and redraws them; the header, title and backup bar stay.
    // A failing read ends the load quietly, showing what was read (see DashboardFigures).
    void loadStats();
    const DashboardFigures& figures() const { return m_figures; }

private:
    QWidget* buildHeader();
    QWidget* buildFigures();
    void showFigures();

    DashboardFigures m_figures;
    QStackedWidget* m_stack = nullptr;
    StatCard* m_registered = nullptr;
    StatCard* m_withMarks = nullptr;
    QList<GradeCard*> m_gradeCards;
};
