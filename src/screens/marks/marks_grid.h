#pragma once

#include "pupils/pupil_filter.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>

class ClassSheetModel;
class MarksGridView;
class QPushButton;
class QStackedWidget;
class SheetGrid;
struct SheetGridKind;

// The Marks section's grid view of one class, as two sheets of the same pupils
// (SheetGrid), "Marks" and "Remarks" above the table switching between them:
//
// The marks (MarksColumns): its subjects as columns, then Total, Average and Grade
// following the typed marks. "Save All" saves every changed pupil with
// MarksService::saveSheet (one transaction, one re-rank of the class) and announces
// the change (RecordsChanges::marksChanged), which the Remarks view beside it and the
// section's pupil list follow. The marks are read again when another view of the
// window announces new marks of the class, unless marks are typed here and not
// saved: those are never read over.
//
// The remarks (RemarksColumns): the class teacher's and the head teacher's remark,
// then the pupil's grade; a remark that follows its grade's default shows in grey
// italics. "Save Remarks" stores every changed pupil's remarks with
// RemarkService::saveSheet and announces RecordsChanges::remarksChanged. When the
// window's marks of the class change, the remarks are read again with what was typed
// kept: the cells not typed show the defaults of the pupils' new grades.
//
// The search and the marks choice narrow both. Each belongs to the class's exam it was
// read from: once that exam is closed its save is refused, saying so.
class MarksGrid : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit MarksGrid(QWidget* parent = nullptr);

    // What the marks sheet and the remarks sheet are to their grids.
    static SheetGridKind marksKind();
    static SheetGridKind remarksKind();

    // Reads the class afresh in both views (no class: empty grids); the Remarks view
    // keeps remarks typed in the class it shows. A failed read shows a red notice and
    // leaves an empty grid that cannot be saved.
    void loadClass(std::optional<qint64> classId);

    void setSearch(const QString& search);
    void setMarksFilter(PupilFilter::Marks marks);

    // The marks' "Save All": true when saved (or nothing needed saving).
    bool saveAll();
    // Ctrl+S: "Save All" of the marks, or "Save Remarks" while the Remarks view is shown.
    // Enter keeps moving down the grid, as in a spreadsheet; it never saves.
    bool saveInView() override;
    void showRemarks(bool shown);
    bool remarksShown() const;
    SheetGrid* marks() const { return m_marks; }
    SheetGrid* remarks() const { return m_remarks; }
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks "Discard the marks you typed?"
    // and "Discard the remarks you typed?" for what is typed in each.
    bool confirmDiscard();
    // Reads the class again in both views, dropping every typed mark and remark: what
    // follows once the teacher agreed to discard them.
    void discardTyped();

    // The marks' paste (SheetGrid::pasteText).
    void pasteText(const QString& text);

    // The marks view's table and model.
    MarksGridView* view() const;
    ClassSheetModel* model() const;
    QString messageLine() const;

private:
    QStackedWidget* m_pages;
    SheetGrid* m_marks;
    SheetGrid* m_remarks;
    QPushButton* m_marksButton;
    QPushButton* m_remarksButton;
};
