#pragma once

#include "calendar/opened_exam.h"
#include "models/school_subject.h"
#include "models/student_record.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>
#include <vector>

class MarkField;
class PreviewItem;
class QPushButton;

// The full page for typing one pupil's marks: one field per subject of the pupil's
// class (in the order given), a summary card that follows the fields as they are
// typed, and two "Save Marks" buttons.
//
// The stored marks are filled in just after the page is shown (loadExistingMarks),
// each exactly as stored, so saving an untouched form changes no mark. Until they
// are in, and while a save runs, both Save buttons are disabled: a save can never
// store empty fields over marks it has not yet read. If they cannot be read the
// buttons stay disabled. The form belongs to the class's exam it was filled from: once
// that exam is closed (here or by another program) a save is refused with a red
// notice saying so, and the fields stay as typed. Enter in a mark field and Ctrl+S
// (saveInView) save as the buttons do. A valid save shows "Marks saved successfully",
// announces the class's new marks (RecordsChanges::marksChanged) and emits
// finished(true). The back control emits finished(false); when marks were typed
// since the form was filled it first asks "Discard the marks you typed?" (Cancel by
// default), so typing is never thrown away without a word.
class MarksForm : public QWidget, public SavesInView {
    Q_OBJECT
public:
    MarksForm(const StudentRecord& student, std::vector<SchoolSubject> subjects, QWidget* parent = nullptr);

    // Fills the fields from the store; runs once by itself after construction.
    void loadExistingMarks();
    bool marksLoaded() const { return m_loaded; }
    // Validates every field and, when all pass, saves (MarksService::saveStudentMarks).
    void save();
    bool saveInView() override;

    // True when a field's text differs from what the form was filled with.
    bool hasUnsavedChanges() const;
    // True at once without typed changes; otherwise asks whether to throw them away.
    bool confirmDiscard();
    // Leaves the form as the back control does: after confirmDiscard, emits finished(false).
    void goBack();

    const std::vector<MarkField*>& fields() const { return m_fields; }
    QString summaryValue(const QString& label) const;

signals:
    void finished(bool saved);

private:
    void updateSummary();
    void setSaveEnabled(bool enabled);
    QStringList fieldTexts() const;

    StudentRecord m_student;
    std::vector<SchoolSubject> m_subjects;
    std::vector<MarkField*> m_fields;
    std::vector<PreviewItem*> m_preview;
    QList<QPushButton*> m_saveButtons;
    QStringList m_filledTexts;             // the field texts once the stored marks were filled in
    std::optional<OpenedExam> m_openedOn;  // the exam they were filled from
    bool m_loaded = false;
    bool m_saving = false;
};
