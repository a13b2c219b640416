/*
 * Shows modal message boxes, or answers at once when an answer was set beforehand. confirm() and
 * both forms of inform() first go through noteAndTakeAnswer(), which records title and text and
 * uses up the preset answer, so the record is kept whether or not a box appears. The preset and
 * the record are shared by the whole process.
 */
#include "ui/message_box.h"

#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QMessageBox>
#include <QPushButton>
#include <QCoreApplication>

namespace {
// No value means show the real box; true or false stands for the button the user would have
// clicked.
std::optional<bool> g_nextAnswer;
QString g_lastTitle;
QString g_lastText;

// Notes what is asked, and hands over the answer a test has set for it, if any
// (then no box is shown).
std::optional<bool> noteAndTakeAnswer(const QString& title, const QString& text)
{
    g_lastTitle = title;
    g_lastText = text;
    const std::optional<bool> answer = g_nextAnswer;
    g_nextAnswer.reset();
    return answer;
}
}  // namespace

namespace MessageBox {

bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmLabel)
{
    // Tests whether an answer is present, not what it is: a preset false also skips the box and is
    // returned as false.
    if (const auto answer = noteAndTakeAnswer(title, text))
        return *answer;
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    QPushButton* cancel = box.addButton(QCoreApplication::translate("MessageBox", "Cancel"), QMessageBox::RejectRole);
    QPushButton* ok = box.addButton(confirmLabel, QMessageBox::AcceptRole);
    Theme::apply(ok, Theme::Style::DangerButton);
    // "Cancel" is the default, so Enter never destroys; it still looks the plain one.
    DialogStyle::makePlain(cancel);
    cancel->setAccessibleName(QCoreApplication::translate("MessageBox", "Cancel"));
    ok->setAccessibleName(confirmLabel);
    box.setDefaultButton(cancel);
    // Escape and closing the window then count as Cancel, so the result is true just when the
    // confirm button was chosen.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void inform(QWidget* parent, const QString& title, const QString& text)
{
    // Nothing is returned here, so a preset of either value simply suppresses the box.
    if (noteAndTakeAnswer(title, text))
        return;
    // A box of its own rather than QMessageBox::information, whose OK is Qt's word.
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    QPushButton* ok = box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    ok->setAccessibleName(ok->text());
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool inform(QWidget* parent, const QString& title, const QString& text, const QString& actionLabel)
{
    if (const auto answer = noteAndTakeAnswer(title, text))
        return *answer;
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    // QMessageBox closes on a click of either button whatever its role, so the choice is read from
    // clickedButton() afterwards.
    QPushButton* action = box.addButton(actionLabel, QMessageBox::ActionRole);
    QPushButton* ok = box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    action->setAccessibleName(actionLabel);
    ok->setAccessibleName(QCoreApplication::translate("MessageBox", "OK"));
    // Enter and Escape both mean OK, so the extra action runs only if it is chosen deliberately.
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == action;
}

// Stays set until the next call of confirm() or inform(), whichever comes first; a second call
// before that replaces it.
void setNextAnswer(bool answer) { g_nextAnswer = answer; }
QString lastTitle() { return g_lastTitle; }
QString lastText() { return g_lastText; }

}  // namespace MessageBox
