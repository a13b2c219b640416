#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Lays out a small form dialog in the dialogs' one look (DialogStyle): a title line,
// labelled one-line fields one under the other, and "Cancel" / "Save" at the bottom
// right ("Save" accepts, and is the default button so Enter saves; "Cancel", Escape
// or closing rejects).
class FormDialogFrame {
public:
    explicit FormDialogFrame(QDialog* dialog);
    // A field under its label; the label is also the field's accessible name.
    // With a maxLength, the field takes no more characters and a note under it says so.
    QLineEdit* addField(const QString& label, const QString& text, const QString& hint = QString(), int maxLength = 0);
    // A red line for a refusal ("A class named ... already exists."), empty and
    // hidden until a text is set; its accessible name follows its text.
    QLabel* addMessageLine();
    // A drop-down list of these choices under its label, `current` chosen; the label
    // is also its accessible name.
    QComboBox* addChoice(const QString& label, const QStringList& choices, int current);
    void addButtons();

    // Shows a refusal on a message line (or hides the line when there is none) and,
    // when refused, grows the dialog until the line shows whole and puts the cursor back
    // into the field at fault with its text selected, ready to be typed over. Returns
    // whether it refused.
    static bool showRefusal(QLabel* line, QLineEdit* field, const QString& refusal);

private:
    QDialog* m_dialog;
    QVBoxLayout* m_layout;
};
