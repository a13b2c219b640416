/*
 * Builds the inside of a dialog that someone else owns, from top to bottom. The constructor hangs
 * a vertical layout on the dialog and each add call appends to it, so the order of calls is the
 * order on screen and the buttons come last. The dialog's window title has to be set beforehand,
 * because the heading copies it once. The frame object may go out of scope afterwards: the widgets
 * belong to the dialog, and callers keep the returned pointers.
 */
#include "screens/setup/form_dialog_frame.h"

#include "school/text_limits.h"
#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

FormDialogFrame::FormDialogFrame(QDialog* dialog) : m_dialog(dialog), m_layout(new QVBoxLayout(dialog))
{
    dialog->setMinimumWidth(400);
    DialogStyle::frame(m_layout);
    m_layout->setSpacing(6);
    m_layout->addWidget(DialogStyle::heading(dialog->windowTitle(), dialog));
    m_layout->addSpacing(8);
}

QLineEdit* FormDialogFrame::addField(const QString& label, const QString& text, const QString& hint, int maxLength)
{
    auto* caption = new QLabel(label);
    Theme::apply(caption, Theme::Style::FieldLabel);
    auto* field = new QLineEdit(text);
    field->setAccessibleName(label);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(32);
    caption->setBuddy(field);
    m_layout->addWidget(caption);
    m_layout->addWidget(field);
    // With 0 the field keeps Qt's own limit and gets no note. With a limit, QLineEdit also
    // shortens a starting text that is longer.
    if (maxLength > 0) {
        field->setMaxLength(maxLength);
        auto* note = new QLabel(TextLimits::note(maxLength));
        Theme::apply(note, Theme::Style::Note);
        m_layout->addWidget(note);
    }
    m_layout->addSpacing(6);
    return field;
}

QComboBox* FormDialogFrame::addChoice(const QString& label, const QStringList& choices, int current)
{
    auto* caption = new QLabel(label);
    Theme::apply(caption, Theme::Style::FieldLabel);
    auto* box = new QComboBox;
    box->addItems(choices);
    box->setCurrentIndex(current);
    box->setAccessibleName(label);
    box->setMinimumHeight(32);
    caption->setBuddy(box);
    m_layout->addWidget(caption);
    m_layout->addWidget(box);
    m_layout->addSpacing(6);
    return box;
}

QLabel* FormDialogFrame::addMessageLine()
{
    auto* line = new QLabel;
    line->setWordWrap(true);
    Theme::apply(line, Theme::Style::ErrorText);
    line->hide();
    m_layout->addWidget(line);
    return line;
}

bool FormDialogFrame::showRefusal(QLabel* line, QLineEdit* field, const QString& refusal)
{
    line->setText(refusal);
    line->setAccessibleName(refusal);
    // An empty refusal clears and hides what an earlier attempt showed, and the false returned
    // lets the caller go on to accept.
    line->setVisible(!refusal.isEmpty());
    if (refusal.isEmpty())
        return false;
    // The dialog was laid out without the line: it grows so the refusal shows whole.
    DialogStyle::fitHeight(line->window());
    field->setFocus();
    field->selectAll();
    return true;
}

void FormDialogFrame::addButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(QCoreApplication::translate("FormDialogFrame", "Cancel"));
    cancel->setAccessibleName(QCoreApplication::translate("FormDialogFrame", "Cancel"));
    cancel->setMinimumHeight(34);
    // Buttons in a QDialog are auto-default unless told otherwise, so Cancel would take over Enter
    // once it had the focus.
    cancel->setAutoDefault(false);
    auto* save = new QPushButton(QCoreApplication::translate("FormDialogFrame", "Save"));
    save->setAccessibleName(QCoreApplication::translate("FormDialogFrame", "Save"));
    save->setDefault(true);
    save->setMinimumHeight(34);
    QObject::connect(cancel, &QPushButton::clicked, m_dialog, &QDialog::reject);
    // accept() is virtual, so a dialog that overrides it, as NameDialog does, can check the input
    // and stay open.
    QObject::connect(save, &QPushButton::clicked, m_dialog, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(save);
    m_layout->addSpacing(6);
    m_layout->addLayout(row);
}
