/*
 * Lays out a labelled line edit inside a drawn frame, with the maximum as a suffix and a message
 * line below. The message label is the one store of the error state: setError writes it and
 * colours the frame to match, and error reads it back.
 */
#include "screens/marks/mark_field.h"

#include "marks/grading.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

MarkField::MarkField(const QString& subjectName, double maxMarks, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* label = new QLabel(subjectName, this);
    Theme::apply(label, Theme::Style::FieldLabel);
    layout->addWidget(label);

    // The frame draws the field's border so the suffix sits inside it.
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("markFrame"));
    // A plain QWidget does not paint a style sheet's background without this attribute.
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(10, 2, 10, 2);
    m_edit = new QLineEdit(m_frame);
    m_edit->setAccessibleName(subjectName);
    m_edit->setFrame(false);
    m_edit->setMinimumHeight(30);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; font-size: 11pt; }"));
    auto* suffix = new QLabel(QStringLiteral("/ ") + Grading::maxText(maxMarks), m_frame);
    Theme::apply(suffix, Theme::Style::Hint);
    row->addWidget(m_edit, 1);
    row->addWidget(suffix);
    label->setBuddy(m_edit);
    layout->addWidget(m_frame);

    m_error = new QLabel(this);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 9pt;").arg(Theme::danger().name()));
    // The message line always keeps its height, so a message never shifts the fields beside it.
    m_error->ensurePolished();
    // Measured after the polish above, which applies the style sheet's 9pt; before it the metrics
    // could be those of the inherited font.
    m_error->setFixedHeight(QFontMetrics(m_error->font()).height() + 2);
    layout->addWidget(m_error);

    // Gives the frame its normal border from the start, through the same path that later turns it
    // red.
    setError(QString());
    // QLineEdit emits this for setText as well as for typing, so listeners also hear of text set
    // by code.
    connect(m_edit, &QLineEdit::textChanged, this, &MarkField::textChanged);
}

QString MarkField::text() const { return m_edit->text(); }

void MarkField::setText(const QString& text) { m_edit->setText(text); }

void MarkField::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setAccessibleName(message);
    Theme::apply(m_frame, Theme::Style::FieldFrame, message.isEmpty() ? Theme::fieldBorder() : Theme::danger());
}

QString MarkField::error() const { return m_error->text(); }
