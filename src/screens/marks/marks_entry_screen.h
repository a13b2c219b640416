#pragma once

#include "models/school_class.h"
#include "models/school_profile.h"
#include "models/student_record.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>
#include <vector>

class MarksForm;
class MarksGrid;
class PupilFilterModel;
class PupilListModel;
class PupilListPage;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The "Marks" section: the pupils narrowed by class, by "All" / "With Marks" /
// "No Marks" and by a case-insensitive name search, one painted row per pupil (a
// green circle with marks, orange without); choosing a row opens MarksForm over the
// list. Made afresh each time the section is chosen; loads just after it is shown.
//
// The chosen class, filter and search text survive reloads, and the search field
// keeps showing the text it filters by. The list is read again whenever the window
// announces new marks (RecordsChanges::marksChanged: the form, the grid, an import),
// and the whole section when an exam closes or reopens (RecordsChanges::examsChanged).
//
// "List" and "Grid" in the tool bar switch between the pupil list and the marks grid
// of the chosen class (MarksGrid), which the same search and filter narrow. With
// marks typed into the grid and not saved, going back to the list, choosing another
// class, importing, or leaving the section or the window asks "Discard the marks you
// typed?" first; "Cancel" keeps the grid as it was. A pupil whose class name
// matches no class cannot be opened: choosing it does nothing.
//
// Under the tool bar, above the list and the grid alike, stands the heading of the
// chosen class's current exam, as its documents print it (ExamTexts::heading: "MID-TERM
// EXAMINATION - Term 2 - 2026"); it is read again with the classes on every load, so
// after Close Exam… it names the next exam at once. No class, no heading.
//
// Ctrl+S (saveInView) saves the open marks form, else the grid's marks or remarks; on
// the list it does nothing.
class MarksEntryScreen : public QWidget, public SavesInView {
    Q_OBJECT
public:
    // Starts on the class of that id (the one the user chose last, which the shell
    // keeps); the first class when none is given or no class has that id.
    explicit MarksEntryScreen(std::optional<qint64> chosenClassId = std::nullopt, QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return m_loading; }
    // Opens the marks form for this pupil (row of the filtered list), if its class exists.
    void enterMarks(const StudentRecord& student);
    // "Import…": asks for a CSV file of the chosen class's marks, shows the check
    // view and, when the user confirms, saves the good rows and re-ranks the class
    // once, in one transaction; then reloads.
    void importMarks();
    // "Close Exam…": the chosen class's exam, or every class's (CloseExamDialog);
    // the close announced, the section reads its class again, so every pupil shows
    // no marks.
    void closeExam();
    // "Reopen Exam…" (shown while the chosen class has a closed exam): the class's
    // newest closed exam becomes its current exam again (ReopenExamDialog); the
    // reopening announced, the section reads its class again, so the pupils show their
    // marks again.
    void reopenExam();

    // Shows the marks grid of the chosen class, or the list again; false when the
    // user kept the grid's typed marks rather than leave them.
    bool showGrid(bool shown);
    bool gridShown() const;
    MarksGrid* grid() const { return m_grid; }

    QListView* listView() const;
    MarksForm* form() const;
    // Before the section or the window is left: true at once unless an open marks form
    // holds typed marks, in which case the form asks whether to discard them.
    bool confirmLeave();
    bool saveInView() override;
    // The pupil shown in this row of the filtered list.
    const StudentRecord& studentAt(int filteredRow) const;
    // The chosen class's current exam heading as shown above the list and the grid;
    // '' when no class is chosen.
    QString examHeading() const;

signals:
    // The user chose another class in the class choice.
    void classChosen(qint64 classId);

private:
    QWidget* buildEmptyPage();
    QWidget* buildExamBanner();
    void showExamHeading();
    void buildListControls();
    void showContent();
    // Reads the classes and pupils into the list (not the grid's marks).
    void loadPupils();
    void fillClassChoice();
    void applyClassFilter();
    // The chosen class's place in m_classes and the class choice, or -1.
    int selectedClassIndex() const;
    // Before a tool-bar action on the chosen class (Import…, Close Exam…, Reopen Exam…): its place in
    // m_classes, or -1 when the action must not run (a form open, loading, typed grid
    // marks kept, or no class chosen, which a notice says). Typed marks and remarks the
    // teacher agreed to discard are dropped before the action runs.
    int classForAction();
    void chooseClass(int index);
    // Shows "Reopen Exam…" while the chosen class has a closed exam.
    void showReopen();

    std::vector<SchoolClass> m_classes;
    std::optional<qint64> m_selectedClassId;
    std::optional<SchoolProfile> m_profile;  // read with the classes: the headings' fallback
    bool m_loading = true;

    PupilListPage* m_page;
    QComboBox* m_classChoice;
    QLineEdit* m_search;
    QComboBox* m_filterChoice;
    QPushButton* m_import;
    QPushButton* m_closeExam = nullptr;
    QPushButton* m_reopenExam = nullptr;
    QPushButton* m_listButton;
    QPushButton* m_gridButton;
    MarksGrid* m_grid;
    PupilListModel* m_model;
    PupilFilterModel* m_filtered;
    QWidget* m_examBanner = nullptr;
    QLabel* m_examHeading = nullptr;
};
