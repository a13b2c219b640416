#pragma once

#include "models/school_class.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

// "Close Exam…" of the Marks section: closes the chosen class's current exam, or
// every class's ("This class" / "Every class"), after saying how many pupils have no
// marks, and asks for this exam's closing date and next term's opening date
// (prefilled with the class's, day/month/year; for "Every class" they apply to every
// class closed) and the next exam's title, year, term (the exam the school's calendar plans next offered)
// and, optionally, dates. A date that cannot be read or an opening date before its
// closing date is refused in the dialog, and nothing is closed. A class with no
// marks at all is refused with the reason, in the dialog, and nothing is closed; so
// is "Every class" when no class has marks. The closing itself is ExamService's; its
// outcome (or its failure) is what `result()` says. A close that committed is
// announced to the window (RecordsChanges::examsChanged).
class CloseExamDialog : public QDialog {
    Q_OBJECT
public:
    CloseExamDialog(const std::vector<SchoolClass>& classes, int chosenClass, QWidget* parent = nullptr);

    // Starts on "Every class" (promotion asks for every open exam to be closed).
    void chooseEveryClass();

    // What "Close Exam" did, in plain words, for the screen to show ('' before).
    QString outcome() const { return m_outcome; }
    QString message() const;
    void accept() override;

private:
    void describe();
    void showRefusal(const QString& text);

    std::vector<SchoolClass> m_classes;
    int m_chosen;
    QComboBox* m_scope = nullptr;
    QLabel* m_readiness = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_year = nullptr;
    QComboBox* m_term = nullptr;
    QLineEdit* m_closingDate = nullptr;
    QLineEdit* m_openingDate = nullptr;
    QLineEdit* m_nextClosingDate = nullptr;
    QLineEdit* m_nextOpeningDate = nullptr;
    QLabel* m_message = nullptr;
    QString m_outcome;
};
