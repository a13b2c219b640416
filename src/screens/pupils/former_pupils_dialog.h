#pragma once

#include "models/former_student.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Former Pupils": the pupils who left school at a promotion (they are no longer in
// the lists, counts or rankings), with number, name, last class, stream and the date
// they left, and a search by name that ignores case and accents as the pupil lists'
// does (PupilFilter, the spaces at the ends of the search left out; a number typed
// alone finds that pupil). "History" opens the chosen pupil's exams in the same
// History view the pupil lists open (PupilHistoryDialog). A failed read shows an
// empty list and says why.
class FormerPupilsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormerPupilsDialog(QWidget* parent = nullptr);

    void setSearch(const QString& text);
    // The former pupils listed now, after the search.
    std::vector<FormerStudent> shown() const;
    // Opens the history of the pupil on the selected row; nothing without a selection.
    void openHistory();

private:
    void fill();

    std::vector<FormerStudent> m_all;
    std::vector<FormerStudent> m_shown;
    QLineEdit* m_search;
    QLabel* m_count;
    QTableWidget* m_table;
    QPushButton* m_history;
};
