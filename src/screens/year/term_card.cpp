/*
 * Builds the editing card of a single term from a calendar term and reads the card back into a new
 * one. The constructor puts the term's values into line edits and makes a row of fields for each
 * exam; term() later walks the same widgets and reports the first text it cannot read. The buttons
 * change nothing here: they emit signals carrying a step or an exam's index, and the card keeps no
 * copy of the term it was given. Places, indexes and the enabled state of the move and remove
 * buttons are fixed at construction, so a changed order or number of terms or exams needs new
 * cards.
 */
#include "screens/year/term_card.h"

#include "calendar/calendar_service.h"
#include "calendar/exam_dates.h"
#include "ui/line_icon.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* columnLabel(const QString& text)
{
    auto* label = new QLabel(text);
    Theme::apply(label, Theme::Style::FieldLabel);
    return label;
}

// A small icon button whose tooltip is its name, as a screen reader says it.
QPushButton* iconButton(LineIcon::Shape shape, const QString& tip, bool enabled)
{
    // The colour is drawn into the icon here, so enabling or disabling the button later would also
    // need a new icon.
    auto* button = new QPushButton(LineIcon::icon(shape, enabled ? Theme::accent() : Theme::disabledText(), 18), {});
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setEnabled(enabled);
    button->setFixedSize(32, 32);
    Theme::apply(button, Theme::Style::RoundIconButton);
    return button;
}

}  // namespace

// Shows at most six significant digits without trailing zeros: 40.0 gives "40", 12.5 gives "12.5"
// and 33.3333333 gives "33.3333". The decimal sign is a point whatever the locale, which
// readWeight() accepts.
QString TermCard::weightText(const std::optional<double>& weight)
{
    return weight ? QString::number(*weight, 'g', 6) : QString();
}

// The two optionals keep three outcomes apart: "" gives an outer value holding none (no weight
// set), "12,5" gives 12.5, and "abc" gives no outer value. Callers must test the outer one first.
// The range is not checked, so "-5" is read as a number.
std::optional<std::optional<double>> TermCard::readWeight(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::optional<double>();
    bool ok = false;
    // A school may type "12,5" as it writes it on paper.
    const double value = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::optional<double>(value);
}

TermCard::TermCard(const CalendarTerm& term, size_t place, size_t count, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("termCard"));
    Theme::apply(this, Theme::Style::FormCard);
    // Stands in for the term's name while that is blank. It has to be set before the title and the
    // exam rows are made, since both use it.
    m_label = tr("Term %1").arg(place + 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setSpacing(10);

    auto* title = new QLabel(term.name.trimmed().isEmpty() ? m_label : term.name.trimmed());
    Theme::apply(title, Theme::Style::SectionTitle);
    auto* termGrid = new QGridLayout;
    termGrid->setHorizontalSpacing(12);
    termGrid->setVerticalSpacing(4);
    m_name = addField(termGrid, 0, 0, tr("Term Name"), term.name);
    m_weight = addField(termGrid, 0, 1, tr("Weight in the Year"), weightText(term.weight));
    m_weight->setPlaceholderText(tr("equal"));
    m_closing = addField(termGrid, 0, 2, tr("Term Closes"), ExamDates::shown(term.closing_date));
    m_opening = addField(termGrid, 0, 3, tr("Next Term Opens"), ExamDates::shown(term.opening_date));
    for (QLineEdit* date : {m_closing, m_opening})
        date->setPlaceholderText(tr("dd/mm/yyyy"));
    m_name->setMaxLength(CalendarService::kLongestTitle);
    // textEdited comes only from the user's typing, so the heading follows the name as it is
    // typed, and falls back to "Term 2" or the like when the name is cleared.
    connect(m_name, &QLineEdit::textEdited, title, [this, title](const QString& name) {
        title->setText(name.trimmed().isEmpty() ? m_label : name.trimmed());
    });
    termGrid->setColumnStretch(0, 3);
    for (int column = 1; column < 4; ++column)
        termGrid->setColumnStretch(column, 2);
    // The fields become children of the card at this call, so it has to stay ahead of inserting
    // the heading row.
    layout->addLayout(termGrid);

    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    // With three terms, the one at place 2 can move up (2 > 0) but not down (2 + 1 < 3 is false).
    // A sole term cannot be removed.
    QPushButton* up = iconButton(LineIcon::Shape::ChevronUp, tr("Move Term Up"), place > 0);
    QPushButton* down = iconButton(LineIcon::Shape::ChevronDown, tr("Move Term Down"), place + 1 < count);
    QPushButton* remove = iconButton(LineIcon::Shape::Bin, tr("Remove Term"), count > 1);
    connect(up, &QPushButton::clicked, this, [this] { emit moveRequested(-1); });
    connect(down, &QPushButton::clicked, this, [this] { emit moveRequested(1); });
    connect(remove, &QPushButton::clicked, this, &TermCard::removeRequested);
    head->addWidget(up);
    head->addWidget(down);
    head->addWidget(remove);

    // The Tab key reaches the term's fields first and then its buttons, though the
    // buttons stand above the fields, beside the term's title: a widget joins the Tab
    // order when its layout puts it in the card.
    layout->insertLayout(0, head);

    auto* exams = new QGridLayout;
    exams->setHorizontalSpacing(12);
    exams->setVerticalSpacing(6);
    exams->addWidget(columnLabel(tr("Exam Title")), 0, 0);
    exams->addWidget(columnLabel(tr("Short Title")), 0, 1);
    exams->addWidget(columnLabel(tr("Weight in the Term")), 0, 2);
    exams->setColumnStretch(0, 5);
    exams->setColumnStretch(1, 2);
    exams->setColumnStretch(2, 2);
    // Rows are added in the order of term.exams, so an index into m_exams is also the exam's index
    // in the term.
    for (size_t i = 0; i < term.exams.size(); ++i)
        addExamRow(exams, term.exams[i], i, term.exams.size());
    layout->addLayout(exams);

    m_addExam = new QPushButton(LineIcon::icon(LineIcon::Shape::Plus, Theme::accent(), 16), tr("Add Exam"));
    m_addExam->setAccessibleName(m_addExam->text());
    Theme::apply(m_addExam, Theme::Style::OutlinedButton);
    connect(m_addExam, &QPushButton::clicked, this, &TermCard::addExamRequested);
    auto* foot = new QHBoxLayout;
    foot->addWidget(m_addExam);
    foot->addStretch(1);
    layout->addLayout(foot);
}

// A field takes two grid rows, its caption above it: row 0 uses grid rows 0 and 1, and row 1 would
// use 2 and 3.
QLineEdit* TermCard::addField(QGridLayout* grid, int row, int column, const QString& label, const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setAccessibleName(label);
    auto* caption = columnLabel(label);
    caption->setBuddy(field);
    grid->addWidget(caption, 2 * row, column);
    grid->addWidget(field, 2 * row + 1, column);
    connect(field, &QLineEdit::textEdited, this, &TermCard::edited);
    return field;
}

// The handlers capture the index by value, so the signals name the exam's place at the time the
// card was built.
void TermCard::addExamRow(QGridLayout* grid, const PlannedExam& exam, size_t index, size_t count)
{
    // Grid row 0 holds the column headings, so exam 0 stands in row 1.
    const int row = int(index) + 1;
    ExamRow fields;
    // Fields of different rows share their accessible names; this description, such as "Term 2,
    // exam 1", tells them apart for a screen reader.
    const QString place = tr("%1, exam %2").arg(m_label).arg(index + 1);
    const auto make = [&](const QString& label, const QString& text, int column) {
        auto* field = new QLineEdit(text);
        field->setAccessibleName(label);
        field->setAccessibleDescription(place);
        grid->addWidget(field, row, column);
        connect(field, &QLineEdit::textEdited, this, &TermCard::edited);
        return field;
    };
    fields.title = make(tr("Exam Title"), exam.title, 0);
    fields.title->setMaxLength(CalendarService::kLongestTitle);
    fields.shortTitle = make(tr("Short Title"), exam.short_title, 1);
    fields.shortTitle->setPlaceholderText(tr("from the title"));
    fields.weight = make(tr("Weight in the Term"), weightText(exam.weight), 2);
    fields.weight->setPlaceholderText(tr("equal"));
    fields.yearResult = new QCheckBox(tr("Year's Result"));
    fields.yearResult->setAccessibleName(fields.yearResult->text());
    fields.yearResult->setAccessibleDescription(place);
    fields.yearResult->setToolTip(tr("This exam alone makes the year's result"));
    fields.yearResult->setChecked(exam.year_result);
    grid->addWidget(fields.yearResult, row, 3);
    // Connected after setChecked(), so filling the card emits nothing. Unlike textEdited, toggled
    // also fires when code changes the box, so unticking it from outside emits edited() too. On
    // ticking, yearResultChosen() goes out before edited().
    connect(fields.yearResult, &QCheckBox::toggled, this, [this, index](bool on) {
        if (on)
            emit yearResultChosen(index);
        emit edited();
    });

    QPushButton* up = iconButton(LineIcon::Shape::ChevronUp, tr("Move Exam Up"), index > 0);
    QPushButton* down = iconButton(LineIcon::Shape::ChevronDown, tr("Move Exam Down"), index + 1 < count);
    QPushButton* remove = iconButton(LineIcon::Shape::Bin, tr("Remove Exam"), count > 1);
    for (QPushButton* button : {up, down, remove})
        button->setAccessibleDescription(place);
    connect(up, &QPushButton::clicked, this, [this, index] { emit moveExamRequested(index, -1); });
    connect(down, &QPushButton::clicked, this, [this, index] { emit moveExamRequested(index, 1); });
    connect(remove, &QPushButton::clicked, this, [this, index] { emit removeExamRequested(index); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addWidget(remove);
    grid->addLayout(buttons, row, 4);
    m_exams.push_back(fields);
}

// Both pointers must be valid, and `problem` should be empty at the call: a text already in it is
// kept and `field` is then left alone. The term is built from scratch, so whatever the card has no
// field for keeps its default.
CalendarTerm TermCard::term(QString* problem, QWidget** field) const
{
    CalendarTerm term;
    term.name = m_name->text();
    const QString label = m_name->text().trimmed().isEmpty() ? m_label : m_name->text().trimmed();
    // Only the first problem is kept, in the order of the checks below: the term's weight, its
    // closing and opening dates, then the exams from the top.
    const auto fail = [&](const QString& why, QWidget* at) {
        if (problem->isEmpty()) {
            *problem = why;
            *field = at;
        }
    };
    // The condition tests the outer optional alone. An empty field passes and sets the term's
    // weight to none, while an unreadable one leaves the default.
    if (const auto weight = readWeight(m_weight->text()))
        term.weight = *weight;
    else
        fail(
            tr("The weight of %1 in the year must be a number, such as 50; leave it empty for equal terms.").arg(label),
            m_weight);
    // The tuples pair a field with the address of the member it fills, so both dates go through
    // the same reading; a date that fails leaves its member untouched.
    for (const auto& [edit, date, what] : {std::tuple{m_closing, &term.closing_date, tr("closing date")},
                                           std::tuple{m_opening, &term.opening_date, tr("opening date")}}) {
        const ExamDates::Reading reading = ExamDates::read(edit->text(), what);
        if (reading.problem.isEmpty())
            *date = reading.iso;
        else
            fail(label + QStringLiteral(": ") + reading.problem, edit);
    }
    // An exam is added even when its weight cannot be read, so the exams of the result match the
    // rows one to one.
    for (const ExamRow& row : m_exams) {
        PlannedExam exam;
        exam.title = row.title->text();
        exam.short_title = row.shortTitle->text();
        exam.year_result = row.yearResult->isChecked();
        if (const auto weight = readWeight(row.weight->text()))
            exam.weight = *weight;
        else
            fail(tr("The weight of \"%1\" in %2 must be a number, such as 40; leave it empty for equal exams.")
                     .arg(row.title->text().simplified(), label),
                 row.weight);
        term.exams.push_back(exam);
    }
    return term;
}
