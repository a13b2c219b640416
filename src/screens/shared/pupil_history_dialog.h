#pragma once

#include "exams/exam_progress.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class ChartView;

// "History": every exam of one pupil (ExamProgress::history), read when the dialog
// opens: the pupil's details, one row per exam (the current exam first when the
// pupil has marks in it, then the closed exams newest first) with exam, year, term,
// class, total, average, grade and position "of" class size, and the chart of the
// average over time (oldest first). "Print Transcript…" prints the transcript
// (TranscriptDocument) through the print dialog, "Save as PDF…" saves it, and "Save
// Report Card…" saves the pupil's card of the chosen exam as that exam printed it
// (a former pupil's too). The same
// view serves a pupil of the lists and a former pupil. A failed read shows what was
// read and says why; a failed print or save says so where it was asked.
class PupilHistoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit PupilHistoryDialog(qint64 studentId, QWidget* parent = nullptr);

    // The pupil shown, by record id (a former pupil's kept from its days in students).
    qint64 studentId() const { return m_studentId; }
    const ExamProgress::PupilHistory& history() const { return m_history; }
    QTableWidget* table() const { return m_table; }
    ChartView* chart() const { return m_chart; }

    void printTranscript();
    void saveTranscript();
    // The card of the exam in the table's current row.
    void saveReportCard();

    // Opens the dialog for the pupil and waits until it is closed.
    static void showFor(QWidget* parent, qint64 studentId);

private:
    void fill();

    qint64 m_studentId;
    ExamProgress::PupilHistory m_history;
    QLabel* m_details;
    QLabel* m_problem;
    QTableWidget* m_table;
    ChartView* m_chart;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_card;
};
