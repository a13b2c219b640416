#pragma once

#include "analysis/exam_analysis.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class BackgroundRead;
class ChartView;
class QPushButton;
class QStackedWidget;
class QComboBox;
class QLabel;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

// The "Exam Analysis" section: a class, or the whole school, and an exam (its current
// exam or a closed one, chosen as the Report section chooses its exam, or a term's or
// the year's result, listed after them: "Term result: Term 1 - 2026"), with every
// table of the analysis (AnalysisTables) and its three charts, and "Save PDF…" and
// "Save Spreadsheet…" for the same analysis on paper and in a workbook.
//
// Made afresh on each visit, on the first class's current exam. Every choice is read
// off the window's thread (BackgroundRead) under the busy indicator, which stands in
// for the tables and charts until they are shown; a newer choice supersedes a read
// still running. A failed read is shown as a notice and leaves the section empty; a file that cannot be written is
// named in a notice where the user saved it.
class AnalysisScreen : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisScreen(QWidget* parent = nullptr);

    // The analysis shown; an empty one before the first read or after a failed one.
    const ExamAnalysis& analysis() const { return *m_analysis; }
    // True while the chosen analysis is being read.
    bool isLoading() const { return m_loading; }
    // Whole School, current exams, scrolled to the missing marks (the dashboard's link).
    void showMissingMarks();
    void savePdf();
    void saveSpreadsheet();
    // The table under this caption ("Missing marks"), or nullptr.
    QTableWidget* table(const QString& title) const;

    // untranslated: the key of the whole-school choice that tests and callers name
    static inline const QString kWholeSchool = QStringLiteral("Whole School");

signals:
    // The analysis of the newest choice is shown.
    void analysisShown();

private:
    QWidget* buildToolbar();
    void chooseClass(int index);
    void chooseExam(int index);
    void fillExams();
    // Adds each term's and year's result of the chosen class (or of any class) to the Exam box.
    void addResults();
    // Reads the chosen class's (or school's) chosen exam and shows it.
    void refresh();
    void showAnalysis();
    void setLoading(bool loading);
    void shown(std::shared_ptr<const ExamAnalysis> analysis);
    void scrollToMissingMarks();
    bool wholeSchool() const;

    QComboBox* m_classSelector = nullptr;
    QComboBox* m_examSelector = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_notes = nullptr;
    QScrollArea* m_scroll = nullptr;
    QStackedWidget* m_pages = nullptr;
    BackgroundRead* m_read = nullptr;
    std::vector<QPushButton*> m_saveButtons;
    bool m_loading = false;
    bool m_toMissingMarks = false;
    QVBoxLayout* m_tablesLayout = nullptr;
    std::vector<ChartView*> m_charts;
    std::vector<std::pair<QLabel*, QTableWidget*>> m_tables;
    std::shared_ptr<const ExamAnalysis> m_analysis;
    std::optional<qint64> m_examId;  // none: the current exam
    // A term's (with a term) or the year's result chosen instead of an exam.
    struct ResultChoice {
        QString year;
        std::optional<qint64> term;
    };
    std::optional<ResultChoice> m_result;
    bool m_filling = false;
};
