#pragma once

#include "ui/saves_in_view.h"

#include <QWidget>
#include <functional>

class QTabBar;
class QVBoxLayout;

// The "Setup" section, made afresh each time it is chosen in the main shell: a
// scrollable strip of seven tabs ("School Profile", "Classes", "Streams", "Subjects",
// "Backup & Email", "Promote Pupils", "Remarks") right under the shell's "System Setup"
// title, and the chosen tab's content below.
// It starts on the first tab. A tab's content is built when the tab is chosen and
// deleted when another is, so every tab re-reads the store each time it is shown.
// Ctrl+S (saveInView) saves the tab in view when it holds a form (School Profile, the
// e-mail settings of Backup & Email, Remarks); on the other tabs it does nothing.
//
// "Promote Pupils" is the year's work, a section of its own that Setup only shows:
// its content is made by `promotionTab`, which the window hands over, each time the
// tab is chosen, as a child of the screen. Without one the tab is empty.
class SettingsScreen : public QWidget, public SavesInView {
    Q_OBJECT
public:
    using TabMaker = std::function<QWidget*(QWidget* parent)>;

    explicit SettingsScreen(TabMaker promotionTab = {}, QWidget* parent = nullptr);

    int currentTab() const;
    // Shows the tab at the index (0 to 5), building its content afresh.
    void setCurrentTab(int index);
    // The content of the tab now shown.
    QWidget* currentContent() const { return m_content; }
    bool saveInView() override;

private:
    void showTab(int index);
    QWidget* makeTab(int index);

    TabMaker m_promotionTab;
    QTabBar* m_tabs;
    QVBoxLayout* m_contentLayout;
    QWidget* m_content = nullptr;
};
