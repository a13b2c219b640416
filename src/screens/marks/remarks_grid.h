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
// typed; a save that committed says so (green) and reads the class again. Once the
// exam the remarks were read from is closed, the save is refused, saying so.
class RemarksGrid : public QWidget {
    Q_OBJECT
public:
    explicit RemarksGrid(QWidget* parent = nullptr);

    // Reads the class afresh (no class: an empty grid); a failed read shows a red
    // notice and leaves an empty grid that cannot be saved.
    void loadClass(std::optional<qint64> classId);
    bool saveAll();
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks "Discard the remarks you typed?".
    bool confirmDiscard();
    void pasteText(const QString& text);

    MarksGridView* view() const { return m_view; }
    ClassRemarksModel* model() const { return m_model; }
    QString messageLine() const;

signals:
    void saved();

private:
    void showCurrentCell();

    std::optional<qint64> m_classId;
    bool m_readFailed = false;
    ClassRemarksModel* m_model;
    MarksGridView* m_view;
    QLabel* m_message;
    QLabel* m_changes;
    QPushButton* m_save;
};
