#pragma once

#include "school/promotion_plan.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The "Promote Pupils" tab: promotion at the year's end. At the left every class with
// where it moves ("Std 5 → Std 6"); at the right the chosen class's target ("Moves
// to", any other class or "Leaves school") and its pupils, each with "Keep back" and
// "Leaves school" and, where the pupil's stream is missing in the target, a choice of
// the target's streams; below, the preview of the counts. "Promote" asks first (red
// confirming button) and runs the plan in one step (PromotionService); "Undo
// Promotion" is enabled only while the latest promotion may be undone and otherwise
// says why not. While a class's current exam has marks the tab says which, and
// "Promote" offers to close those exams first when whoever shows the tab answers
// closeExamsRequested (otherwise it only says which exams to close). Once exams are
// closed (RecordsChanges::examsChanged) the plan is read again with the choices made
// kept.
//
// While the latest promotion can still be undone (nothing changed since it), the tab
// shows what it did instead of a plan, with "Undo Promotion" offered and "Promote"
// off: pupils just promoted are not offered a second promotion. A plan is shown
// again once the promotion is undone or a pupil, mark or remark has changed.
class PromotionTab : public QWidget {
    Q_OBJECT
public:
    explicit PromotionTab(QWidget* parent = nullptr);

    // Reads the plan, the classes with open exams and whether an undo is allowed,
    // afresh (choices made are dropped); a failed read says why and keeps what is shown.
    void load();
    // True while the tab shows a promotion done rather than a plan.
    bool showsDone() const;
    void showClass(int classIndex);
    void promote();
    void undo();

    const PromotionPlan& plan() const { return m_plan; }

signals:
    // The user agreed to close the current exams of the named classes (those with
    // marks) before promoting: the receiver closes them, asking whatever closing
    // needs (the next exam's title, year and term), and says what it did or why not.
    void closeExamsRequested(const QStringList& classNames);

private:
    // As load(); with `keepChoices` the choices of the plan shown are taken over by the
    // plan read (PromotionPlan::keepChoicesOf).
    void read(bool keepChoices);
    void fillClassList();
    void fillPupils();
    void fillStreamCell(int row);
    void updatePreview();
    void setFate(int row, PromotionPlan::Fate fate);
    void offerToCloseExams(const QStringList& classNames);
    QString classLine(size_t classIndex) const;

    PromotionPlan m_plan;
    QStringList m_openExams;
    int m_current = -1;
    bool m_filling = false;

    QLabel* m_status;
    QStackedWidget* m_pages;
    QWidget* m_planPage;
    QWidget* m_donePage;
    QLabel* m_done;
    QLabel* m_doneNote;
    QListWidget* m_classes;
    QLabel* m_classHeading;
    QComboBox* m_target;
    QTableWidget* m_pupils;
    QLabel* m_preview;
    QLabel* m_incomplete;
    QPushButton* m_promote;
    QPushButton* m_undo;
};
