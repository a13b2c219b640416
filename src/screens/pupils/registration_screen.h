#pragma once

#include "models/school_class.h"
#include "models/student_record.h"

#include <QWidget>
#include <optional>
#include <vector>

class PupilCardDelegate;
class PupilListModel;
class PupilListPage;
class QLabel;
class QListView;
class QPushButton;
class StudentForm;

// The "Register" section: every pupil of the school as a card in pupil-number
// order, with edit and delete on each card, and StudentForm opened over the list to
// register or edit. Made afresh each time the section is chosen; it loads just after
// it is shown, with a progress indicator meanwhile.
//
// Deleting asks "Delete Student" first and then removes the pupil, its marks and
// re-ranks its class in one step (StudentService). A failed load or delete leaves
// the list as it was, with a red notice giving the reason.
class RegistrationScreen : public QWidget {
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

    QListView* listView() const;
    PupilCardDelegate* delegate() const;
    StudentForm* form() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildEmptyPage();
    void buildListControls();
    QPushButton* importButton(QWidget* parent);
    QPushButton* formerPupilsButton(QWidget* parent);
    void showContent();
    void placeFloatingButton();

    std::vector<SchoolClass> m_classes;
    bool m_loading = true;

    PupilListPage* m_page;
    QLabel* m_count;
    PupilListModel* m_model;
    QPushButton* m_floating = nullptr;
};
