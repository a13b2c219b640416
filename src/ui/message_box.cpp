#include "ui/message_box.h"

#include "ui/theme.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
std::optional<bool> g_nextAnswer;
QString g_lastTitle;
QString g_lastText;
}  // namespace

namespace MessageBox {

bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmLabel)
{
    g_lastTitle = title;
    g_lastText = text;
    if (g_nextAnswer) {
        const bool answer = *g_nextAnswer;
        g_nextAnswer.reset();
        return answer;
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* ok = box.addButton(confirmLabel, QMessageBox::AcceptRole);
    ok->setStyleSheet(Theme::filledButtonStyle(Theme::danger()));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    ok->setAccessibleName(confirmLabel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void inform(QWidget* parent, const QString& title, const QString& text)
{
    g_lastTitle = title;
    g_lastText = text;
    if (g_nextAnswer) {
        g_nextAnswer.reset();
        return;
    }
    QMessageBox::information(parent, title, text);
}

bool inform(QWidget* parent, const QString& title, const QString& text, const QString& actionLabel)
{
    g_lastTitle = title;
    g_lastText = text;
    if (g_nextAnswer) {
        const bool answer = *g_nextAnswer;
        g_nextAnswer.reset();
        return answer;
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    QPushButton* action = box.addButton(actionLabel, QMessageBox::ActionRole);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    action->setAccessibleName(actionLabel);
    ok->setAccessibleName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == action;
}

void setNextAnswer(bool answer) { g_nextAnswer = answer; }
QString lastTitle() { return g_lastTitle; }
QString lastText() { return g_lastText; }

}  // namespace MessageBox
