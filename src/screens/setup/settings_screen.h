#pragma once

#include <QWidget>

class QTabBar;
class QVBoxLayout;

// The "System Setup" section, made afresh each time it is chosen in the main shell:
// a heading bar, a scrollable strip of seven tabs ("School Profile", "Classes",
// "Streams", "Subjects", "Backup & Email", "Promote Pupils", "Remarks") and the chosen tab's
// content below.
// It starts on the first tab. A tab's content is built when the tab is chosen and
// deleted when another is, so every tab re-reads the store each time it is shown.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    int currentTab() const;
    // Shows the tab at the index (0 to 5), building its content afresh.
    void setCurrentTab(int index);
    // The content of the tab now shown.
    QWidget* currentContent() const { return m_content; }

private:
    void showTab(int index);

    QTabBar* m_tabs;
    QVBoxLayout* m_contentLayout;
    QWidget* m_content = nullptr;
};
