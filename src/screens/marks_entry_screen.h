#pragma once

#include "models/school_class.h"
#include "models/student_record.h"

#include <QWidget>
#include <optional>
#include <vector>

class MarksForm;
class PupilFilterModel;
class PupilListModel;
class PupilListPage;
class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;

// The "Marks" section: the pupils narrowed by class, by "All" / "With Marks" /
// "No Marks" and by a case-insensitive name search, one painted row per pupil (a
// green circle with marks, orange without); choosing a row opens MarksForm over the
// list. Made afresh each time the section is chosen; loads just after it is shown.
//
// The chosen class, filter and search text survive reloads (after every save), and
// the search field keeps showing the text it filters by. A pupil whose class name
// matches no class cannot be opened: choosing it does nothing.
class MarksEntryScreen : public QWidget {
    Q_OBJECT
public:
    explicit MarksEntryScreen(QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return m_loading; }
    // Opens the marks form for this pupil (row of the filtered list), if its class exists.
    void enterMarks(const StudentRecord& student);
    // "Import…": asks for a CSV file of the chosen class's marks, shows the check
    // view and, when the user confirms, saves the good rows and re-ranks the class
    // once, in one transaction; then reloads.
    void importMarks();

    QListView* listView() const;
    MarksForm* form() const;
    // Before the section or the window is left: true at once unless an open marks form
    // holds typed marks, in which case the form asks whether to discard them.
    bool confirmLeave();
    // The pupil shown in this row of the filtered list.
    const StudentRecord& studentAt(int filteredRow) const;

private:
    QWidget* buildEmptyPage();
    void buildListControls();
    void showContent();
    void fillClassChoice();
    void applyClassFilter();

    std::vector<SchoolClass> m_classes;
    std::optional<qint64> m_selectedClassId;
    bool m_loading = true;

    PupilListPage* m_page;
    QComboBox* m_classChoice;
    QLineEdit* m_search;
    QComboBox* m_filterChoice;
    QPushButton* m_import;
    PupilListModel* m_model;
    PupilFilterModel* m_filtered;
};
