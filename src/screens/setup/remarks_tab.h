#pragma once

#include "ui/saves_in_view.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;

// The "Remarks" tab: the school's default remarks, one row per overall grade (A to E
// and INC.) with the class teacher's and the head teacher's remark side by side.
// A pupil's card prints the default of the pupil's grade until a remark is typed for
// the pupil (Marks, Remarks view). "Save Remarks" stores all twelve texts in one
// transaction (RemarkService::saveDefaults); a text over RemarkService::kMaxLength
// characters (as RemarkService::characters counts them: an emoji is one) is refused
// by the save with the grade and both numbers, and a refusal or a failed save is
// shown in red under the table with every typed text kept. The fields themselves
// take any length: a cap on them would count an emoji as two. Enter in a field and
// Ctrl+S (saveInView) save as the button does. Reads the remarks once when built.
class RemarksTab : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit RemarksTab(QWidget* parent = nullptr);

    // Reads the defaults into the table; a failed read shows a red notice.
    void load();
    // "Save Remarks"; true when stored.
    bool save();
    bool saveInView() override;

    // The fields of a grade's row (in RemarkService::grades() order).
    QLineEdit* classTeacherField(int row) const { return m_classTeacher.at(size_t(row)); }
    QLineEdit* headTeacherField(int row) const { return m_headTeacher.at(size_t(row)); }
    QString message() const;

private:
    std::vector<QLineEdit*> m_classTeacher;
    std::vector<QLineEdit*> m_headTeacher;
    QLabel* m_message = nullptr;
};
