#pragma once

#include "pupils/pupil_filter.h"
#include "sheets/class_sheet.h"
#include "sheets/sheet_saver.h"

#include <QWidget>
#include <functional>
#include <optional>

class ClassMarksFilterModel;
class ClassSheetModel;
class MarksGridView;
class QLabel;
class QPushButton;

// What one kind of sheet is to a SheetGrid: how a class is read into it, how it is
// saved, and the grid's words for it. The columns themselves come with the sheet read.
struct SheetGridKind {
    std::function<ClassSheet(qint64 classId)> read;  // throws what the records throw
    SheetSaver save;
    // The columns shown while no class is chosen (their headings stand over nothing).
    std::vector<SheetColumn> noClass;
    // Reading the class shown again keeps what was typed (ClassSheet::keepTypedOf), so
    // the computed cells and the defaults can follow a change made elsewhere.
    bool keepTyped = false;

    QString tableName;  // the table's accessible name: "Class marks"
    QString help;       // the line above the table
    QString saveText;   // the Save button: "Save All"
    QString saveTip;
    QString notSaved;     // the first line of a refusal: "Marks not saved"
    QString noneChanged;  // "No marks were changed"
    QString savedFor;     // "Marks saved for %1" (%1: "3 pupils")
    QString readFailed;   // "The marks of this class could not be read"
    QString noColumns;    // the line while the class has no column to type in ('' never)
    QString pasteWhere;   // "Choose the cell the pasted marks start from first"
    std::function<QString(int filled, int ignored)> pastedPartly;
    QString discardTitle, discardQuestion;
    // The line under the table for a valid current cell (its row's figures, what the
    // cell holds).
    std::function<QString(const ClassSheet& sheet, int row, int column)> status;
};

// One class's sheet as a table to type in, whatever its columns: every pupil as a
// row (ClassSheetModel, narrowed by ClassMarksFilterModel's search and marks choice),
// with the spreadsheet keys of MarksGridView (Enter down, Tab right, Ctrl+V pastes a
// block from the current cell over the rows shown). Under the table a message line
// speaks of the current cell: its fault in red when its text is refused, otherwise
// what the kind says of it; beside it the count of changed pupils and the Save button.
//
// Save stores every changed pupil through the kind's saver (one transaction). It is
// refused, with a red notice giving the first invalid cell's message and the cursor
// put on that cell, while any cell is invalid; a refused or failed save shows a red
// notice with its reason and keeps everything typed; only a save that committed says
// so (green), reads the class again and emits saved(). The grid belongs to the class's
// exam it was read from: once that exam is closed the save is refused, saying so.
class SheetGrid : public QWidget {
    Q_OBJECT
public:
    explicit SheetGrid(SheetGridKind kind, QWidget* parent = nullptr);

    // Reads the class (no class: an empty grid). With the kind's keepTyped, reading the
    // class shown again keeps what was typed, and a failed read of it leaves the sheet
    // as it is; otherwise the class is read afresh. A failed read shows a red notice
    // and leaves an empty grid that cannot be saved.
    void loadClass(std::optional<qint64> classId);
    // Reads the class shown again from what is stored, dropping everything typed: what
    // follows once the teacher agreed to discard it.
    void discardTyped();
    // The records of `classId` changed elsewhere in the window: the class shown is read
    // again, keeping what was typed (keepTyped), or only while nothing is typed.
    void followChange(qint64 classId);

    void setSearch(const QString& search);
    void setMarksFilter(PupilFilter::Marks marks);

    // True when saved (or nothing needed saving); false when refused or failed.
    bool saveAll();
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks the kind's discard question.
    bool confirmDiscard();
    // Fills cells from the current one with a tab/newline separated block, as Ctrl+V
    // does with the clipboard's text; says so when cells fell outside the grid.
    void pasteText(const QString& text);

    std::optional<qint64> classId() const { return m_classId; }
    MarksGridView* view() const { return m_view; }
    ClassSheetModel* model() const { return m_model; }
    QString messageLine() const;

signals:
    // After a save committed (and the class was read again).
    void saved(qint64 classId);

private:
    void read(std::optional<qint64> classId, bool keepTyped);
    void layOutColumns();
    void showCurrentCell();
    void updateChangeCount();

    SheetGridKind m_kind;
    std::optional<qint64> m_classId;
    bool m_readFailed = false;
    bool m_announcing = false;  // while this grid's own save is announced
    ClassSheetModel* m_model;
    ClassMarksFilterModel* m_filtered;
    MarksGridView* m_view;
    QLabel* m_message;
    QLabel* m_changes;
    QPushButton* m_save;
};
