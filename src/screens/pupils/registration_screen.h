#pragma once

#include "models/school_class.h"
#include "models/student_record.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>
#include <vector>

class PupilCardDelegate;
class PupilFilterModel;
class PupilListModel;
class PupilListPage;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class StudentForm;

// The "Register" section: every pupil of the school as a card in pupil-number
// order, with edit and delete on each card, and StudentForm opened over the list to
// register or edit. Made afresh each time the section is chosen; it loads just after
// it is shown, with a progress indicator meanwhile.
//
// The tool bar narrows the list by class ("All classes" or one) and by a search of
// the names that ignores case and accents (PupilFilter, as the Marks list does); the
// count then reads "2 of 5 pupils". Both survive reloads. The list is read again
// whenever the window announces changed pupils (RecordsChanges::pupilsChanged: a
// registration, an edit, a deletion, an import).
//
// A new pupil's form starts with the class and stream of the pupil registered last
// in this section, and stays open after each registration for the next one (the
// list behind it reloads each time). Ctrl+S saves the open form (saveInView).
//
// Deleting asks "Delete Pupil" first and then removes the pupil, its marks and
// re-ranks its class in one step (StudentService). A failed load or delete leaves
// the list as it was, with a red notice giving the reason.
class RegistrationScreen : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit RegistrationScreen(QWidget* parent = nullptr);

    // Re-reads pupils and classes and shows the list, the empty state or nothing new
    // on a failure.
    void load();
    bool isLoading() const { return m_loading; }
    // Opens the form over the list for a new pupil (no value) or for this pupil.
    void openForm(std::optional<StudentRecord> student);
    void deleteStudent(const StudentRecord& student);
    // "Import…": asks for a CSV file, shows the check view of its rows and, when the
    // user confirms, registers the good rows in one transaction and reloads.
    void importPupils();
    // "Former Pupils…": the pupils who left school at a promotion (FormerPupilsDialog).
    void showFormerPupils();
    // Saves the open form; false with no form open.
    bool saveInView() override;
    // Narrows the list to the class of this name ('' for every class) and to this search.
    void chooseClass(const QString& className);
    void setSearch(const QString& text);
    // The pupil in this row of the list as shown (narrowed).
    const StudentRecord& studentAt(int shownRow) const;

    QListView* listView() const;
    PupilCardDelegate* delegate() const;
    StudentForm* form() const;
    QComboBox* classFilter() const { return m_classFilter; }
    QLineEdit* searchField() const { return m_search; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildEmptyPage();
    void buildListControls();
    QPushButton* importButton(QWidget* parent);
    QPushButton* formerPupilsButton(QWidget* parent);
    void showContent();
    void fillClassFilter();
    void updateCount();
    void placeFloatingButton();

    std::vector<SchoolClass> m_classes;
    bool m_loading = true;
    QString m_filterClass;  // '' for every class
    // The class and stream of the pupil registered last, for the next new form.
    QString m_lastClass;
    QString m_lastStream;

    PupilListPage* m_page;
    QLabel* m_count;
    QComboBox* m_classFilter = nullptr;
    QLineEdit* m_search = nullptr;
    PupilListModel* m_model;
    PupilFilterModel* m_filtered;
    QPushButton* m_floating = nullptr;
};
