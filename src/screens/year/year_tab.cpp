/*
 * Builds the form for the school's year and moves one SchoolCalendar between the calendar service
 * and a column of term cards. load() and a successful save() refresh m_kept, the calendar as last
 * read, and fill() makes the cards from whichever calendar it is given. The cards hold the text
 * being typed, and read() gathers them back into a calendar. Changes of structure go through
 * reshape(), which reads the cards, alters the result and makes every card anew. Each card edit
 * and each fill() ends in updateState(), which compares the form with m_kept.
 */
#include "screens/year/year_tab.h"

#include "calendar/calendar_refusal.h"
#include "calendar/calendar_service.h"
#include "screens/year/term_card.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Compares exams position by position, so the same exams in another order count as different. The
// sizes are compared first, which keeps b[i] in range.
bool sameExams(const std::vector<PlannedExam>& a, const std::vector<PlannedExam>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].title != b[i].title || a[i].short_title != b[i].short_title || a[i].weight != b[i].weight ||
            a[i].year_result != b[i].year_result)
            return false;
    }
    return true;
}

// Compares what the form can edit, in the order of the terms. The `term` number is left out:
// read() sets it from the position, so the order already covers it.
bool sameCalendar(const SchoolCalendar& a, const SchoolCalendar& b)
{
    if (a.terms.size() != b.terms.size())
        return false;
    for (size_t t = 0; t < a.terms.size(); ++t) {
        const CalendarTerm& x = a.terms[t];
        const CalendarTerm& y = b.terms[t];
        if (x.name != y.name || x.closing_date != y.closing_date || x.opening_date != y.opening_date ||
            x.weight != y.weight || !sameExams(x.exams, y.exams))
            return false;
    }
    return true;
}

}  // namespace

YearTab::YearTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildBar() also creates m_state, m_undo and m_save, which fill() and updateState() use, so
    // it has to run before load().
    layout->addWidget(buildBar());

    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("yearMessage"));
    m_message->setWordWrap(true);
    m_message->setContentsMargins(24, 8, 24, 8);
    Theme::apply(m_message, Theme::Style::Refusal);
    m_message->hide();
    layout->addWidget(m_message);

    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(tr("Year page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("yearPage"));
    Theme::apply(page, Theme::Style::FormPage);
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(14);
    m_yearResult = new QLabel;
    m_yearResult->setWordWrap(true);
    Theme::apply(m_yearResult, Theme::Style::Strong);
    column->addWidget(m_yearResult);
    // A layout of its own for the cards: fill() can empty and refill it while the result line
    // stays above and "Add Term" below.
    m_terms = new QVBoxLayout;
    m_terms->setSpacing(14);
    column->addLayout(m_terms);
    m_addTerm = new QPushButton(LineIcon::icon(LineIcon::Shape::Plus, Theme::onAccent(), 18), tr("Add Term"));
    m_addTerm->setAccessibleName(m_addTerm->text());
    m_addTerm->setMinimumHeight(36);
    Theme::apply(m_addTerm, Theme::Style::PrimaryButton);
    // The new term is named after its place, so a year of two terms gets "Term 3". It starts with
    // one blank exam, which gives titleField(0) a field to focus. The card is looked up after
    // reshape(), because the cards from before the call have been replaced by then.
    connect(m_addTerm, &QPushButton::clicked, this, [this] {
        reshape([](SchoolCalendar& calendar) {
            CalendarTerm term;
            term.name = tr("Term %1").arg(calendar.terms.size() + 1);
            term.exams.push_back({});
            calendar.terms.push_back(term);
        });
        m_cards.back()->titleField(0)->setFocus();
    });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_addTerm);
    addRow->addStretch(1);
    column->addLayout(addRow);
    auto* note = new QLabel(
        tr("Weights are shares: 40 and 60, or 1 and 2, work alike; an empty weight counts like the others. Dates "
           "are day/month/year. A short title (at most %1 characters) is what charts print under an exam; an "
           "empty one is made from the title.")
            .arg(CalendarService::kShortestLength));
    note->setWordWrap(true);
    Theme::apply(note, Theme::Style::Note);
    column->addWidget(note);
    column->addStretch(1);
    // The stretch gives the scroll area all the height left over, so the bar and the message line
    // stay in view while the terms scroll.
    layout->addWidget(scroll, 1);
    // Comes last because it fills the form at once and needs the widgets made above: the message
    // line, the card layout, both result labels and the buttons.
    load();
}

QWidget* YearTab::buildBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("yearSaveBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(bar, Theme::Style::ToolBar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(8);
    auto* startLabel = new QLabel(tr("Start from:"));
    Theme::apply(startLabel, Theme::Style::FieldLabel);
    row->addWidget(startLabel);
    // The two keys known here get a translated name; a starting calendar with another key shows
    // the name it brings itself. The key is copied into the click handler, since the loop variable
    // is gone by the time the button is clicked.
    for (const CalendarService::Starting& starting : CalendarService::startingCalendars()) {
        const QString name = starting.key == QLatin1String("tanzania") ? tr("Tanzanian two-term year")
                             : starting.key == QLatin1String("kenya")  ? tr("Kenyan three-term year")
                                                                       : starting.name;
        auto* button = new QPushButton(name);
        button->setAccessibleName(name);
        button->setToolTip(tr("Fill the form with this calendar; nothing is kept until Save Year"));
        Theme::apply(button, Theme::Style::OutlinedButton);
        connect(button, &QPushButton::clicked, this, [this, key = starting.key] { startFrom(key); });
        row->addWidget(button);
    }
    row->addStretch(1);
    m_state = new QLabel;
    Theme::apply(m_state, Theme::Style::Hint);
    row->addWidget(m_state);
    m_undo = new QPushButton(tr("Undo Changes"));
    m_undo->setAccessibleName(m_undo->text());
    m_undo->setToolTip(tr("Put back the calendar as it was last saved"));
    m_undo->setMinimumHeight(38);
    Theme::apply(m_undo, Theme::Style::PlainButton);
    connect(m_undo, &QPushButton::clicked, this, &YearTab::undoChanges);
    row->addWidget(m_undo);
    m_save = new QPushButton(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18), tr("Save Year"));
    m_save->setAccessibleName(m_save->text());
    m_save->setToolTip(tr("Keep the whole calendar (Enter or Ctrl+S)"));
    m_save->setMinimumHeight(38);
    m_save->setMinimumWidth(120);
    Theme::apply(m_save, Theme::Style::PrimaryButton);
    connect(m_save, &QPushButton::clicked, this, &YearTab::save);
    DefaultButton::set(this, m_save);
    row->addWidget(m_save);
    return bar;
}

// After a failed read both m_kept and the form are an empty year, so the form does not count as
// changed. fill() leaves the message line alone, which is why the reason set before it stays
// visible.
void YearTab::load()
{
    try {
        m_kept = CalendarService::calendar();
        showMessage({});
    } catch (const std::exception& error) {
        m_kept = {};
        showMessage(FailureText::notice(tr("The school's calendar could not be read"), error));
    }
    fill(m_kept);
}

// A key without a calendar leaves the form and its message as they are. m_kept is not touched, so
// the form counts as changed unless the starting calendar equals the one kept.
void YearTab::startFrom(const QString& key)
{
    if (const std::optional<SchoolCalendar> calendar = CalendarService::starting(key)) {
        showMessage({});
        fill(*calendar);
    }
}

// Goes back to m_kept in memory and does not read the store again.
void YearTab::undoChanges()
{
    showMessage({});
    fill(m_kept);
}

// Reads the form first and calls the service only when no card reported a problem. On failure the
// cards are not refilled, so what was typed stays there to be corrected.
bool YearTab::save()
{
    QString problem;
    QWidget* field = nullptr;
    const SchoolCalendar calendar = read(&problem, &field);
    if (problem.isEmpty()) {
        try {
            CalendarService::save(calendar);
            // Read back rather than copied from the form, so m_kept and the refilled cards show
            // the calendar as the service now gives it.
            m_kept = CalendarService::calendar();
        } catch (const CalendarRefusal& refusal) {
            // A refusal's own sentence is shown as it is, while other exceptions are introduced by
            // "The year was not saved".
            problem = refusal.message();
        } catch (const std::exception& error) {
            problem = FailureText::notice(tr("The year was not saved"), error);
        }
    }
    if (!problem.isEmpty()) {
        showMessage(problem);
        // The pointer stays null unless a card names the widget at fault, so a problem without a
        // field leaves the focus where it was.
        if (field)
            field->setFocus();
        return false;
    }
    showMessage({});
    fill(m_kept);
    Notice::show(this, tr("Year saved"), Notice::Kind::Success);
    return true;
}

// Text that cannot be read counts as a change even where the rest matches m_kept, because the
// calendar read from such a form may not show what was typed.
bool YearTab::hasUnsavedChanges() const
{
    QString problem;
    QWidget* field = nullptr;
    const SchoolCalendar calendar = read(&problem, &field);
    return !problem.isEmpty() || !sameCalendar(calendar, m_kept);
}

bool YearTab::saveInView()
{
    save();
    return true;
}

// The question is asked only when something would be lost. Agreeing changes nothing in the form;
// it only lets the caller go on.
bool YearTab::mayLeave()
{
    return !hasUnsavedChanges() ||
           MessageBox::confirm(this, tr("Unsaved Changes"),
                               tr("The changes to the school's year are not saved. Leave and lose them?"),
                               tr("Discard Changes"));
}

SchoolCalendar YearTab::edited() const
{
    QString problem;
    QWidget* field = nullptr;
    return read(&problem, &field);
}

QString YearTab::message() const { return m_message->text(); }

// Takes the terms in card order and numbers them from 1, so the third card becomes term 3 whatever
// number it had before a move or removal.
SchoolCalendar YearTab::read(QString* problem, QWidget** field) const
{
    SchoolCalendar calendar;
    for (size_t t = 0; t < m_cards.size(); ++t) {
        CalendarTerm term = m_cards[t]->term(problem, field);
        term.term = qint64(t + 1);
        calendar.terms.push_back(std::move(term));
    }
    return calendar;
}

// Starts from the form and not from m_kept, so edits not yet saved survive the rebuild. Card
// pointers taken before the call must not be used after it; callers look the card up again in
// m_cards.
void YearTab::reshape(const std::function<void(SchoolCalendar&)>& change)
{
    SchoolCalendar calendar = edited();
    change(calendar);
    fill(calendar);
}

void YearTab::fill(const SchoolCalendar& calendar)
{
    // The card whose button asked for this is still delivering the click: it goes
    // once the click is over.
    for (TermCard* card : m_cards) {
        card->hide();
        m_terms->removeWidget(card);
        card->deleteLater();
    }
    m_cards.clear();
    const size_t count = calendar.terms.size();
    // The handlers below capture the position t and not the term. That stays right because terms
    // are added, moved and removed through fill(), which makes every card again with its new
    // position.
    for (size_t t = 0; t < count; ++t) {
        auto* card = new TermCard(calendar.terms[t], t, count);
        m_terms->addWidget(card);
        m_cards.push_back(card);
        connect(card, &TermCard::edited, this, &YearTab::updateState);
        // `by` is signed, hence the sum in qint64: for t = 1 and by = -1 terms 1 and 0 change
        // places and the focus follows the moved term to card 0. The card must ask only for moves
        // that land on an existing term.
        connect(card, &TermCard::moveRequested, this, [this, t](int by) {
            reshape([t, by](SchoolCalendar& c) { std::swap(c.terms[t], c.terms[size_t(qint64(t) + by)]); });
            m_cards[size_t(qint64(t) + by)]->nameField()->setFocus();
        });
        // The focus goes to the term that moved up into the gap, or to the new last one: removing
        // index 2 of three leaves two cards, and min(2, 1) picks card 1.
        connect(card, &TermCard::removeRequested, this, [this, t] {
            reshape([t](SchoolCalendar& c) { c.terms.erase(c.terms.begin() + qint64(t)); });
            m_cards[std::min(t, m_cards.size() - 1)]->nameField()->setFocus();
        });
        connect(card, &TermCard::addExamRequested, this, [this, t] {
            reshape([t](SchoolCalendar& c) { c.terms[t].exams.push_back({}); });
            m_cards[t]->titleField(m_cards[t]->examCount() - 1)->setFocus();
        });
        connect(card, &TermCard::moveExamRequested, this, [this, t](size_t exam, int by) {
            // Worked out once before the rebuild, since both the swap and the focus afterwards
            // need the target position.
            const size_t to = size_t(qint64(exam) + by);
            reshape([t, exam, to](SchoolCalendar& c) { std::swap(c.terms[t].exams[exam], c.terms[t].exams[to]); });
            m_cards[t]->titleField(to)->setFocus();
        });
        // Works as for terms: removing exam 1 of two leaves one, and min(1, 0) puts the focus on
        // exam 0.
        connect(card, &TermCard::removeExamRequested, this, [this, t](size_t exam) {
            reshape([t, exam](SchoolCalendar& c) { c.terms[t].exams.erase(c.terms[t].exams.begin() + qint64(exam)); });
            m_cards[t]->titleField(std::min(exam, m_cards[t]->examCount() - 1))->setFocus();
        });
        connect(card, &TermCard::yearResultChosen, this, [this, t](size_t chosen) {
            // One exam at most makes the year's result: ticking one clears the others.
            for (size_t other = 0; other < m_cards.size(); ++other) {
                for (size_t exam = 0; exam < m_cards[other]->examCount(); ++exam) {
                    if (other == t && exam == chosen)
                        continue;
                    QCheckBox* box = m_cards[other]->yearResultBox(exam);
                    // Blocks the box's signals for this pass of the loop, so clearing it runs no
                    // handlers of its own.
                    const QSignalBlocker blocker(box);
                    box->setChecked(false);
                }
            }
        });
    }
    // The cards are new in the page: the Tab key reaches them after the tool bar and
    // "Add Term" after them, as they stand.
    QWidget* previous = m_save;
    // Each pass links the last stop so far to the next card and goes on from that card's add
    // button. Without cards `previous` is still m_save, so "Add Term" follows it directly.
    for (TermCard* card : m_cards) {
        QWidget::setTabOrder(previous, card);
        previous = card->addExamButton();
    }
    QWidget::setTabOrder(previous, m_addTerm);
    // Has to follow the rebuilding of m_cards, because updateState() reads the form through them.
    updateState();
}

// An empty text hides the label, so the page moves up into its place.
void YearTab::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->setVisible(!text.isEmpty());
}

void YearTab::updateState()
{
    const bool changed = hasUnsavedChanges();
    m_state->setText(changed ? tr("Changes not saved") : QString());
    m_state->setAccessibleName(m_state->text());
    m_undo->setEnabled(changed);
    // This is where the limit on terms is kept in the form: the button goes off once the year has
    // kMostTerms cards and comes back when one is removed.
    m_addTerm->setEnabled(m_cards.size() < size_t(CalendarService::kMostTerms));
    // edited() gives a calendar even while a field cannot be read, so the result line keeps up
    // with the typing.
    const SchoolCalendar calendar = edited();
    QString result = tr("The year's result is made from the terms' weights.");
    for (const CalendarTerm& term : calendar.terms) {
        for (const PlannedExam& exam : term.exams) {
            // Title and name go into one arg() call, which fills both places at once; a title that
            // itself contains "%2" is therefore shown as typed.
            if (exam.year_result)
                result = tr("The year's result is that of \"%1\" of %2 alone.")
                             .arg(exam.title.simplified(), term.name.trimmed());
        }
    }
    if (calendar.terms.empty())
        result = tr("The year has no terms yet: start from a calendar above or add a term.");
    m_yearResult->setText(result);
    m_yearResult->setAccessibleName(result);
}
