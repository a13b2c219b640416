#pragma once

#include "pupils/pupil_filter.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>

class ClassMarksFilterModel;
class RemarksGrid;
class QStackedWidget;
class ClassMarksModel;
class MarksGridView;
class QLabel;
class QPushButton;

// The Marks section's grid view: every pupil of one class as a row, its subjects as
// columns, then Total, Average and Grade following the typed marks (ClassMarksModel
// over a ClassMarksSheet, narrowed by ClassMarksFilterModel). Under the table a
// message line speaks of the current cell: its fault in red when it is not a valid
// mark, otherwise the row's figures; beside it the count of changed pupils and
// "Save All".
//
// "Save All" saves every changed pupil with MarksService::saveClassMarks (one
// transaction, one re-rank of the class). It is refused, with a red notice giving the
// first invalid cell's message and the cursor put on that cell, while any cell of the
// class is invalid; a failed save shows a red notice with its reason and keeps every
// typed mark; only a save that committed says so (green), reads the class again and
// announces the change (RecordsChanges::marksChanged), which the Remarks view beside
// it and the section's pupil list follow. The grid reads its class again when
// another view of the window announces new marks of it, unless marks are typed here
// and not saved: those are never read over. The grid belongs to the class's exam it
// was read from: once that exam is closed (Close Exam here, or another program) Save
// All is refused, saying so, and nothing goes into the next exam.
class MarksGrid : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit MarksGrid(QWidget* parent = nullptr);

    // Reads the class afresh in both views (no class: empty grids); the Remarks view
    // keeps remarks typed in the class it shows (RemarksGrid::loadClass). A failed
    // read shows a red notice and leaves an empty grid that cannot be saved.
    void loadClass(std::optional<qint64> classId);

    void setSearch(const QString& search);
    void setMarksFilter(PupilFilter::Marks marks);

    // True when saved (or nothing needed saving); false when refused or failed.
    bool saveAll();
    // Ctrl+S: "Save All" of the marks, or "Save Remarks" while the Remarks view is shown.
    // Enter keeps moving down the grid, as in a spreadsheet; it never saves.
    bool saveInView() override;
    // "Marks" and "Remarks" above the table switch between the marks and the Remarks
    // view (RemarksGrid) of the same class; both are read by loadClass, and typed
    // changes in either count as unsaved (confirmDiscard asks for both).
    void showRemarks(bool shown);
    bool remarksShown() const;
    RemarksGrid* remarks() const { return m_remarks; }
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks "Discard the marks you typed?".
    bool confirmDiscard();
    // Reads the class again in both views, dropping every typed mark and remark: what
    // follows once the teacher agreed to discard them.
    void discardTyped();

    // Fills cells from the current one with a tab/newline separated block, as Ctrl+V
    // does with the clipboard's text; says so when cells fell outside the grid.
    void pasteText(const QString& text);

    MarksGridView* view() const { return m_view; }
    ClassMarksModel* model() const { return m_model; }
    QString messageLine() const;

private:
    // Reads the marks of the class (not its remarks).
    void readMarks(std::optional<qint64> classId);
    void showCurrentCell();
    void updateChangeCount();

    std::optional<qint64> m_classId;
    bool m_readFailed = false;
    bool m_announcing = false;  // while this grid's own save is announced
    ClassMarksModel* m_model;
    ClassMarksFilterModel* m_filtered;
    MarksGridView* m_view;
    QLabel* m_message;
    QLabel* m_changes;
    QPushButton* m_saveAll;
    QStackedWidget* m_pages;
    RemarksGrid* m_remarks;
    QPushButton* m_marksButton;
    QPushButton* m_remarksButton;
};
