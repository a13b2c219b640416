#pragma once

#include <QString>
#include <optional>

class QWidget;

// Modal questions and messages, with a test hook: setNextAnswer() makes the next
// question return at once with that answer instead of opening a dialog.
namespace MessageBox {
// A confirmation with "Cancel" and a red confirming button; true only when the
// confirming button was pressed (closing the dialog any other way is "Cancel").
bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmLabel);
// A message with one "OK" button.
void inform(QWidget* parent, const QString& title, const QString& text);
// A message with "OK" and a second button that acts on it ("Open Folder"); true only
// when that button was pressed. With the hook, `true` presses it.
bool inform(QWidget* parent, const QString& title, const QString& text, const QString& actionLabel);

void setNextAnswer(bool answer);
// The title and text of the last question or message (tests read them).
QString lastTitle();
QString lastText();
}  // namespace MessageBox
