#pragma once

#include "ui/asks_before_leaving.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <functional>

class QTabBar;
class QVBoxLayout;

// The "Setup" section, made afresh each time it is chosen in the main shell: a
// scrollable strip of eight tabs ("School Profile", "Classes", "Streams", "Subjects",
// "Backup & Email", "Promote Pupils", "Remarks", "Year") right under the shell's
// "System Setup" title, and the chosen tab's content below.
// It starts on the first tab. A tab's content is built when the tab is chosen and
// deleted when another is, so every tab re-reads the store each time it is shown.
// Ctrl+S (saveInView) saves the tab in view when it holds a form (School Profile, the
// e-mail settings of Backup & Email, Remarks, Year); on the other tabs it does nothing.
// A tab holding edits not saved (AsksBeforeLeaving) is asked before another tab is
// shown or Setup is left (mayLeave); when it says no, it stays in view as it was.
//
// "Promote Pupils" and "Year" are the year's work, a section of its own that Setup
// only shows: their content is made by `promotionTab` and `yearTab`, which the window
// hands over, each time the tab is chosen, as a child of the screen. Without one the
// tab is empty.
class SettingsScreen : public QWidget, public SavesInView, public AsksBeforeLeaving {
    Q_OBJECT
public:
    using TabMaker = std::function<QWidget*(QWidget* parent)>;

    enum Tab { kProfile, kClasses, kStreams, kSubjects, kBackup, kPromotion, kRemarks, kYear, kTabCount };

    explicit SettingsScreen(TabMaker promotionTab = {}, TabMaker yearTab = {}, QWidget* parent = nullptr);

    int currentTab() const;
    // Shows the tab at the index (a Tab), building its content afresh, once the tab in
    // view may go.
    void setCurrentTab(int index);
    // The content of the tab now shown.
    QWidget* currentContent() const { return m_content; }
    bool saveInView() override;
    bool mayLeave() override;

private:
    void showTab(int index);
    QWidget* makeTab(int index);

    TabMaker m_promotionTab;
    TabMaker m_yearTab;
    int m_shown = -1;
    QTabBar* m_tabs;
    QVBoxLayout* m_contentLayout;
    QWidget* m_content = nullptr;
};
