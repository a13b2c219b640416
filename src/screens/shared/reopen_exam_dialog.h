#pragma once

#include "exams/exam_service.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// "Reopen Exam…" of the Marks section: makes the chosen class's newest closed exam
// its current exam again (ExamService::reopenExam). It names the exam that comes
// back and the current exam, without marks, that is set aside, and how many pupils
// joined the class since the close (they have no marks in it). For an exam closed
// for every class at once it offers "This class" (first: the class chosen in the
// section) or "Every class closed with it". When the choice cannot be reopened the
// reason is shown in the dialog and "Reopen Exam" is disabled; a refusal at the
// moment of reopening (the records changed meanwhile) is shown the same way, with
// nothing reopened. What it did is `outcome()`; a reopening that committed is
// announced to the window (RecordsChanges::examsChanged).
class ReopenExamDialog : public QDialog {
    Q_OBJECT
public:
    // The class must have a closed exam (ExamService::reopeningOfClass has a value).
    ReopenExamDialog(const ExamService::Reopening& reopening, QWidget* parent = nullptr);

    // What "Reopen Exam" did, in plain words, for the screen to show ('' before).
    QString outcome() const { return m_outcome; }
    // The refusal shown, '' when none is.
    QString message() const;
    void accept() override;

private:
    bool everyClass() const;
    void describe();
    void showRefusal(const QString& text);

    ExamService::Reopening m_reopening;
    std::vector<ClosedExam> m_others;  // closed together with it
    std::vector<ExamService::Reopening> m_otherReopenings;
    QComboBox* m_scope = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_reopen = nullptr;
    QString m_outcome;
};
