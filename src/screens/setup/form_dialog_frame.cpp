#include "screens/setup/form_dialog_frame.h"

#include "school/text_limits.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FormDialogFrame::FormDialogFrame(QDialog* dialog) : m_dialog(dialog), m_layout(new QVBoxLayout(dialog))
{
    dialog->setMinimumWidth(400);
    dialog->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #CBD3DD; border-radius: 6px;"
                                         " padding: 6px 8px; }"
                                         "QLineEdit:focus { border: 2px solid %1; }")
                              .arg(Theme::accent().name()));
    m_layout->setContentsMargins(24, 20, 24, 18);
    m_layout->setSpacing(6);
    auto* title = new QLabel(dialog->windowTitle());
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: %1;").arg(Theme::accent().name()));
    m_layout->addWidget(title);
    m_layout->addSpacing(8);
}

QLineEdit* FormDialogFrame::addField(const QString& label, const QString& text, const QString& hint, int maxLength)
{
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::grey().name()));
    auto* field = new QLineEdit(text);
    field->setAccessibleName(label);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(32);
    caption->setBuddy(field);
    m_layout->addWidget(caption);
    m_layout->addWidget(field);
    if (maxLength > 0) {
        field->setMaxLength(maxLength);
        auto* note = new QLabel(TextLimits::note(maxLength));
        note->setStyleSheet(QStringLiteral("font-size: 9pt; color: %1;").arg(Theme::grey().name()));
        m_layout->addWidget(note);
    }
    m_layout->addSpacing(6);
    return field;
}

QComboBox* FormDialogFrame::addChoice(const QString& label, const QStringList& choices, int current)
{
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::grey().name()));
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
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::danger().name()));
    line->hide();
    m_layout->addWidget(line);
    return line;
}

bool FormDialogFrame::showRefusal(QLabel* line, QLineEdit* field, const QString& refusal)
{
    line->setText(refusal);
    line->setAccessibleName(refusal);
    line->setVisible(!refusal.isEmpty());
    if (refusal.isEmpty())
        return false;
    field->setFocus();
    field->selectAll();
    return true;
}

void FormDialogFrame::addButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setMinimumHeight(34);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid #CBD3DD;"
                                         " border-radius: 6px; padding: 6px 14px; font-weight: bold; }"
                                         "QPushButton:hover { background: #EEF2F6; }")
                              .arg(Theme::accent().name()));
    cancel->setAutoDefault(false);
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setAccessibleName(QStringLiteral("Save"));
    save->setDefault(true);
    save->setMinimumHeight(34);
    save->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    QObject::connect(cancel, &QPushButton::clicked, m_dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, m_dialog, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(save);
    m_layout->addSpacing(6);
    m_layout->addLayout(row);
}
