#pragma once

#include <QWidget>
#include <functional>

// The frame after login: the navigation rail, the selected section and the footer.
class MainShell : public QWidget {
    Q_OBJECT
public:
    explicit MainShell(std::function<void()> onLogout, QWidget* parent = nullptr);

private:
    std::function<void()> m_onLogout;
};
