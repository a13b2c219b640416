#pragma once

#include <QWidget>
#include <optional>

class ClassRemarksModel;
class MarksGridView;
class QLabel;
class QPushButton;

// The Remarks view of the marks grid: every pupil of one class as a row, the class
// teacher's and the head teacher's remark as the two columns to type in, then the
// pupil's grade (ClassRemarksModel over a ClassRemarksSheet). The same keys and paste
// as the marks grid (MarksGridView): Enter moves down, Tab right, Ctrl+V fills cells
// from the current one with a block copied from a spreadsheet. A remark that follows
// its grade's default shows in grey italics.
//
// "Save Remarks" stores every changed pupil's remarks in one transaction
// (RemarkService::saveTyped). It is refused, with a red notice naming the first cell
// over the length allowed and the cursor put there; a failed save keeps everything
// typed; a save that committed says so (green), reads the class again and announces
// the change (RecordsChanges::remarksChanged). Once the exam the remarks were read
// from is closed, the save is refused, saying so.
//
// When the window's marks of the class shown change (RecordsChanges::marksChanged:
// the marks grid beside it saved, an import), the class is read again with what was
// typed kept: the cells not typed show the defaults of the pupils' new grades.
class RemarksGrid : public QWidget {
    Q_OBJECT
public:
    explicit RemarksGrid(QWidget* parent = nullptr);

    // Reads the class afresh (no class: an empty grid). Reading the class shown again
    // keeps the remarks typed and not saved (ClassRemarksSheet::keepTypedOf); another
    // class starts from what is stored. A failed read shows a red notice and leaves an
    // empty grid that cannot be saved.
    void loadClass(std::optional<qint64> classId);
    // Reads the class shown again from what is stored, dropping every typed remark:
    // what follows once the teacher agreed to discard them.
    void discardTyped();
    bool saveAll();
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks "Discard the remarks you typed?".
    bool confirmDiscard();
    void pasteText(const QString& text);

    MarksGridView* view() const { return m_view; }
    ClassRemarksModel* model() const { return m_model; }
    QString messageLine() const;

private:
    // Reads the class; with `keepTyped` the remarks typed for the class shown stay.
    void read(std::optional<qint64> classId, bool keepTyped);
    void showCurrentCell();

    std::optional<qint64> m_classId;
    bool m_readFailed = false;
    ClassRemarksModel* m_model;
    MarksGridView* m_view;
    QLabel* m_message;
    QLabel* m_changes;
    QPushButton* m_save;
};
