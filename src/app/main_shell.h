#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QVBoxLayout;

// The frame after login: the navigation rail with the six sections, and beside it
// the content column: a title bar (none for the Dashboard), the selected section's
// screen, and a footer with the days left of the login window and "Help", "About",
// "Pwd" and "Logout". The rail stays at the same place on every section. A section's
// screen is made afresh each time its section is chosen, so it reloads its data and
// keeps nothing from before, except the class chosen in Marks or Report: the shell
// holds it and hands it to each new Marks or Report screen, so both sections open on
// the class the user last chose in either (the first class until one is chosen, or
// when the chosen one is gone). The days are read once, when the shell is made; a
// failed read leaves 30 and says why.
//
// Ctrl+S anywhere in the window saves the form or grid of the section in view, as
// its Save button does (saveInView); where the section shows nothing to save it does
// nothing.
//
// The shell owns the window's RecordsChanges, through which every save announces what
// it changed to the views that show it, and it answers the sections' requests of one
// another: Setup shows the year's "Year" and "Promote Pupils" tabs, which the shell
// makes, and the Promote Pupils tab's request to close the exams still open opens the
// "Close Exam" dialog on "Every class".
class MainShell : public QWidget {
    Q_OBJECT
public:
    // The sections in rail order.
    enum Section { kDashboard, kRegister, kMarks, kReport, kAnalysis, kSetup, kSectionCount };

    explicit MainShell(std::function<void()> onLogout, QWidget* parent = nullptr);

    int selectedSection() const { return m_selected; }
    // The screen of the selected section.
    QWidget* currentScreen() const { return m_screen; }
    // The title bar's text, '' for the Dashboard (which has none).
    QString title() const;
    int days() const { return m_days; }
    // The class last chosen in Marks or Report, by record id; none until one is.
    std::optional<qint64> chosenClassId() const { return m_chosenClassId; }

    // Shows section 0 (Dashboard) to 5 (Setup) with a new screen; choosing the section
    // already shown keeps its screen.
    // Leaving the Marks section with typed marks asks first; after "Cancel" the
    // section stays as it was.
    void select(int index);
    // Whether the shown screen may go (window closing, logout): asks about typed marks
    // and about a Setup tab's edits not saved (AsksBeforeLeaving).
    bool mayLeaveScreen();
    void loadDays();
    // Asks first; after "Logout" clears the stored login time and calls back. When the
    // time cannot be cleared the shell stays and nothing is shown.
    void logout();
    void changePassword();
    void showHelp();
    void showAbout();
    // Ctrl+S: true when the section in view had a form or grid to save.
    bool saveInView();

private:
    QWidget* buildRail();
    QWidget* buildFooter();
    QWidget* makeScreen(int index);
    QWidget* makePromotionTab(QWidget* parent);
    // Closes every class's exam through the Close Exam dialog, over `asking`, which
    // is told what was closed or why nothing was.
    void closeEveryExam(QWidget* asking);

    std::function<void()> m_onLogout;
    QLabel* m_titleBar = nullptr;
    QButtonGroup* m_rail = nullptr;
    QVBoxLayout* m_screenSlot = nullptr;
    QWidget* m_screen = nullptr;
    QLabel* m_daysIcon = nullptr;
    QLabel* m_daysText = nullptr;
    int m_selected = -1;
    int m_days = 30;
    std::optional<qint64> m_chosenClassId;
};
