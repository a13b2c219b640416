#pragma once

#include "reports/report_state.h"

#include <QStringList>
#include <QWidget>
#include <map>
#include <set>
#include <optional>
#include <vector>

class CardPreview;
class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class BackgroundRead;
class ReportPreview;

// The "Exam Report" section: one class at a time, with a preview of its results and
// the four actions (print or save the class summary, print or save the report
// cards), and both documents of every class at once into a folder. Made afresh on
// each visit, which starts on the class handed down (the one last chosen), else the
// first.
//
// The tool bar has two rows: the class, the exam (the current exam named by its
// heading, then the closed ones, with the term's and the year's results among them:
// TermReport) and the pupil count, with "Export…" and "Save All
// Classes…"; under them "Class Summary" / "Report Cards", which switch the preview
// between the class summary and one pupil's report card (CardPreview: the cards'
// own drawing, for the pupil chosen beside it), and the four actions, each labelled
// with its name. Both rows fit a 1366-pixel window without a control running over
// another.
//
// A saved PDF is confirmed with its file name and folder and an "Open Folder" button,
// which shows the folder written to (QDesktopServices, nothing run); a save that
// fails says why in a red notice, naming the file and its folder.
//
// States: loading (only a progress indicator), then either the whole-screen
// "No data to report" message when the school has no pupil at all, or the toolbar
// with the preview below it. Whenever a class exists the toolbar (and its class
// selector) stays, so a class without pupils shows the message under the toolbar
// and the other classes can still be chosen.
//
// A failed load is not reported: the screen shows what was read. The actions tell
// the user when no pupil of the class has marks yet, instead of making an empty
// document, and when a file cannot be written.
class ReportScreen : public QWidget {
    Q_OBJECT
public:
    // Starts on the class of that id (the one last chosen, which the shell keeps);
    // the first class when none is given or no class has that id.
    explicit ReportScreen(std::optional<qint64> chosenClassId = std::nullopt, QWidget* parent = nullptr);

    // Re-reads the state (the chosen class is kept) off the window's thread
    // (BackgroundRead), showing the busy indicator until what was read is shown; a
    // newer load supersedes one still reading, whose result is never shown.
    void load();
    bool isLoading() const { return m_loading; }
    const ReportState& state() const { return m_state; }

    void printReport();
    void savePdf();
    void printReportCards();
    void saveReportCardsPdf();
    // "Save All Classes…": asks for a folder, then writes both documents of every class
    // with pupils who have marks, classes built side by side on every CPU the process may use (SchoolExport),
    // under a progress dialog ("Class 12 of 50") with Cancel (ProgressRun). Returns when
    // the export has ended and its closing message (files written, where, "Open Folder")
    // was shown. With a term's or the year's result chosen, the documents of every
    // class's result.
    void saveAllClasses();
    // "Export…": the class's results table as a spreadsheet; the save dialog's file
    // name decides the format (.xlsx or .csv).
    void exportResults();

    // Which preview is shown under the tool bar: the class summary (the default) or a
    // pupil's report card. Kept across reloads and class changes.
    enum class View { Summary, Card };
    void showView(View view);
    View view() const { return m_view; }
    // The card preview; made the first time the card view is shown, nullptr before.
    CardPreview* cardPreview() const { return m_cards; }

signals:
    // The user chose another class in the class selector.
    void classChosen(qint64 classId);

private:
    enum class Document { Summary, Cards };
    struct ResultChoice;
    // Reads which terms of which years the chosen class has a result in, and the
    // result chosen in place of the exam (forgotten when it has none any more), into
    // the state; on the reader's thread.
    static void readResults(ReportState& state, std::optional<ResultChoice>& result,
                            std::map<QString, std::vector<qint64>>& resultTerms, std::set<QString>& yearsWithResult);
    void showState();
    void fillClassSelector();
    void chooseClass(int index);
    // The exam chooser: the class's current exam, then its closed exams, newest first,
    // each term's result ("Term result: Term 1 - 2026") above the term's newest exam and
    // each year's ("Year result: 2026") above its newest term.
    void fillExamSelector();
    void chooseExam(int index);
    void print(Document document);
    void save(Document document);
    bool checkReportedPupils();
    // After a save: names the file and its folder and offers to open the folder.
    void confirmSaved(const QString& title, const QString& path);
    void showBody();
    QWidget* buildToolbar();
    QWidget* buildEmptyMessage();

    ReportState m_state;
    bool m_loading = true;
    BackgroundRead* m_read = nullptr;
    std::vector<QStringList> m_rows;  // the preview's table texts, made with m_state
    bool m_fillingSelector = false;
    QStackedWidget* m_pages = nullptr;  // loading, empty, shown
    QStackedWidget* m_body = nullptr;   // summary preview, empty class, card preview
    QWidget* m_selectorBox = nullptr;
    QComboBox* m_classSelector = nullptr;
    QComboBox* m_examSelector = nullptr;
    // The school's classes as last read (the state holds one frozen class while a
    // closed exam is shown), the chosen class's closed exams, and the one shown.
    std::vector<SchoolClass> m_classes;
    std::vector<ClosedExam> m_exams;
    std::optional<qint64> m_examId;
    // A term's result (with a term) or the year's chosen instead of an exam.
    struct ResultChoice {
        QString year;
        std::optional<qint64> term;
        bool operator==(const ResultChoice&) const = default;
    };
    std::optional<ResultChoice> m_result;
    // The chosen class's terms with a result, by year (TermExamsReader::terms).
    std::map<QString, std::vector<qint64>> m_resultTerms;
    std::set<QString> m_yearsWithResult;  // the years whose result can be made yet
    QString m_currentYear;                // the chosen class's current exam's year and term
    qint64 m_currentTerm = 0;
    QString m_currentHeading;  // the chosen class's current exam, as its documents head it
    QLabel* m_pupilCount = nullptr;
    ReportPreview* m_preview = nullptr;
    CardPreview* m_cards = nullptr;
    QPushButton* m_summaryView = nullptr;
    QPushButton* m_cardView = nullptr;
    View m_view = View::Summary;
};
