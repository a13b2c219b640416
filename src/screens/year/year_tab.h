#pragma once

#include "models/school_calendar.h"
#include "ui/asks_before_leaving.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TermCard;

// The "Year" tab: how the school's year runs, as the school's calendar keeps it
// (CalendarService). A bar above the page offers the two starting calendars ("Start
// from" the Tanzanian two-term or the Kenyan three-term year), "Undo Changes" and
// "Save Year"; below it the form's message line and one card per term (TermCard), in
// the order of the year, with "Add Term" after the last while the year has fewer than
// CalendarService::kMostTerms terms. The year's result is made from the terms' weights
// unless one exam is ticked "Year's Result"; a line above the terms says which.
//
// Everything typed stays in the form until "Save Year" (Enter in a field, or Ctrl+S)
// keeps the whole calendar at once; a refusal (a field that cannot be read, or
// CalendarService's problem) is shown on the message line, the field at fault (where
// one is) is focused, and nothing is kept. Starting from a calendar only fills the
// form. "Undo Changes" puts back the calendar as kept. Leaving the tab, Setup or the
// window with edits not saved asks first (mayLeave).
//
// What is saved decides only what comes next: the exam Close Exam offers after the
// exam being marked follows the calendar kept, which it reads each time it opens.
class YearTab : public QWidget, public SavesInView, public AsksBeforeLeaving {
    Q_OBJECT
public:
    explicit YearTab(QWidget* parent = nullptr);

    // Reads the school's calendar and fills the form with it; a failed read says why
    // on the message line and shows an empty year.
    void load();
    // Fills the form with a starting calendar (by its key, CalendarService::starting).
    void startFrom(const QString& key);
    // Keeps the calendar of the form; false, with the reason shown, when it was not.
    bool save();
    // Puts the kept calendar back in the form.
    void undoChanges();
    bool hasUnsavedChanges() const;
    bool saveInView() override;
    bool mayLeave() override;

    // The calendar as the form shows it (fields that cannot be read as far as they can).
    SchoolCalendar edited() const;
    // The calendar as last read or kept.
    const SchoolCalendar& kept() const { return m_kept; }
    QString message() const;
    const std::vector<TermCard*>& cards() const { return m_cards; }

private:
    QWidget* buildBar();
    // Shows `calendar` in the cards, made afresh.
    void fill(const SchoolCalendar& calendar);
    // Changes the calendar of the form by `change` and shows it again.
    void reshape(const std::function<void(SchoolCalendar&)>& change);
    void showMessage(const QString& text);
    void updateState();
    SchoolCalendar read(QString* problem, QWidget** field) const;

    SchoolCalendar m_kept;
    std::vector<TermCard*> m_cards;
    QLabel* m_message;
    QLabel* m_yearResult;
    QLabel* m_state;
    QVBoxLayout* m_terms;
    QPushButton* m_addTerm;
    QPushButton* m_undo;
    QPushButton* m_save;
};
