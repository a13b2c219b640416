#pragma once

#include "models/school_calendar.h"

#include <QFrame>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One term of the Year tab: a card with the term's name, its weight in the year's
// result, the day it closes and the day the next term opens, and below them its
// planned exams in the order they are sat, one row each (title, short title, weight in
// the term's result, whether it alone makes the year's result), each row with "Move
// Up", "Move Down" and "Remove Exam", and "Add Exam" at the foot. The card only shows
// and reads its fields: what the buttons ask for is done by the tab, which fills the
// cards afresh from the calendar it then holds.
class TermCard : public QFrame {
    Q_OBJECT
public:
    // `place`: the term's place in the year (0 first), of `count` terms.
    TermCard(const CalendarTerm& term, size_t place, size_t count, QWidget* parent = nullptr);

    // The term as its fields say. A field that cannot be read (a weight that is not a
    // number, a date that is not one) gives the sentence saying why in `problem` and
    // its field in `field`; the term then holds what could be read.
    CalendarTerm term(QString* problem, QWidget** field) const;

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* weightField() const { return m_weight; }
    QLineEdit* closingField() const { return m_closing; }
    QLineEdit* openingField() const { return m_opening; }
    size_t examCount() const { return m_exams.size(); }
    QLineEdit* titleField(size_t exam) const { return m_exams[exam].title; }
    QLineEdit* shortTitleField(size_t exam) const { return m_exams[exam].shortTitle; }
    QLineEdit* examWeightField(size_t exam) const { return m_exams[exam].weight; }
    QCheckBox* yearResultBox(size_t exam) const { return m_exams[exam].yearResult; }
    // The card's last control in the Tab order ("Add Exam").
    QPushButton* addExamButton() const { return m_addExam; }

    // The weight text of a weight as the fields show it ("40", "12.5", '' for none),
    // and back: none for an empty text, nothing at all for a text that is no number.
    static QString weightText(const std::optional<double>& weight);
    static std::optional<std::optional<double>> readWeight(const QString& text);

signals:
    // Any field was edited.
    void edited();
    void moveRequested(int by);
    void removeRequested();
    void addExamRequested();
    void moveExamRequested(size_t exam, int by);
    void removeExamRequested(size_t exam);
    // The exam's "Year's result" was ticked: no other exam may keep it.
    void yearResultChosen(size_t exam);

private:
    struct ExamRow {
        QLineEdit* title;
        QLineEdit* shortTitle;
        QLineEdit* weight;
        QCheckBox* yearResult;
    };
    QLineEdit* addField(QGridLayout* grid, int row, int column, const QString& label, const QString& text);
    void addExamRow(QGridLayout* grid, const PlannedExam& exam, size_t index, size_t count);

    QString m_label;
    QLineEdit* m_name;
    QLineEdit* m_weight;
    QLineEdit* m_closing;
    QLineEdit* m_opening;
    std::vector<ExamRow> m_exams;
    QPushButton* m_addExam;
};
