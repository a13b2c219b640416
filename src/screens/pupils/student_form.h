#pragma once

#include "models/school_class.h"
#include "models/student_record.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The full page for registering a pupil (no pupil given) or editing one: the three
// names, sex, class and stream. Numbering, trimming and the re-ranking of a class a
// pupil leaves are StudentService's; this page gathers the choices.
//
// Choosing another class reloads the stream choices; the chosen stream stays when
// the new class has it, else the first stream is chosen, and a class without streams
// keeps the chosen value (shown as the combo's placeholder). A refused save shows
// the red notice "First Name and Surname are required". The save button is disabled
// while a save runs, so one press registers one pupil. The save button is the form's
// default: Enter in a name or a choice saves, and so does Ctrl+S (saveInView).
//
// A class is typed in one go: after a registration the page stays open for the next
// pupil, with the names emptied, sex back to "Male", the class and stream kept and the
// cursor in "First Name"; it says who was registered with which number and emits
// registered(). An edit emits finished(true) after its save. Either save is first
// announced to the window (RecordsChanges::pupilsChanged). The back control emits
// finished(false).
//
// Editing a pupil with marks and choosing another class shows, under the choices,
// that the marks of the old class will be removed (the move does so). Saving a pupil
// whose full name another pupil of the chosen class already has asks first
// ("Same Name"); "Cancel" keeps the form as typed.
class StudentForm : public QWidget, public SavesInView {
    Q_OBJECT
public:
    StudentForm(std::optional<StudentRecord> student, std::vector<SchoolClass> classes, QWidget* parent = nullptr);

    // For a new pupil: chooses this class (when the list has one of that name) and this
    // stream (when that class has it), as the pupil registered before had them.
    void startFrom(const QString& className, const QString& stream);
    void save();
    bool saveInView() override;
    // The stream that a save would store.
    QString chosenStream() const { return m_stream; }
    QStringList streamChoices() const { return m_streamNames; }
    // The note about marks a move removes, '' while none is shown.
    QString moveNote() const;

signals:
    void finished(bool saved);
    // A new pupil was stored, with its id and number; the page stays open.
    void registered(const StudentRecord& student);

private:
    void chooseClass(int comboIndex);
    void loadStreams();
    QString chosenClassName() const;
    void updateMoveNote();
    // After a registration: empty names, "Male", the class and stream kept.
    void clearForNext();

    std::optional<StudentRecord> m_student;
    std::vector<SchoolClass> m_classes;
    std::optional<qint64> m_classId;
    QString m_stream;
    QStringList m_streamNames;

    QLineEdit* m_first;
    QLineEdit* m_middle;
    QLineEdit* m_surname;
    QComboBox* m_sex;
    QComboBox* m_class;
    QComboBox* m_streamBox;
    QPushButton* m_saveButton;
    QLabel* m_moveNote;
    bool m_saving = false;
};
