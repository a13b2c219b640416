#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QTableWidget;
class QVBoxLayout;
class ReportState;

// The report screen's on-screen preview of one class: the heading lines, the
// grade-summary strip and the results table (one row per reported pupil, in
// ascending `no` order, with a grade badge in the GRD column). Shows the state as
// given; it reads nothing itself.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    // Rebuilds every line, the strip and the table from the state; `rows` are its
    // printedRows().
    void buildPreview(const ReportState& state, const std::vector<QStringList>& rows);
    // The results table's texts, a row per reported pupil as it prints. Touches no
    // widget, so the reader's thread makes them beside the state it read: a thousand
    // rows of marks looked up and formatted would hold the window.
    static std::vector<QStringList> printedRows(const ReportState& state);

    // The badge text colour: green "A", blue "B", orange "C", deep purple "D", red
    // for anything else (the background is the same colour at 15 % opacity).
    static QColor badgeColor(const QString& grade);

private:
    void buildGradeSummaryPreview(const ReportState& state);
    void buildDataTablePreview(const ReportState& state, const std::vector<QStringList>& rows);

    QLabel* m_school;
    QLabel* m_address;
    QLabel* m_classHeading;
    QLabel* m_examHeading;
    QLabel* m_strip;
    QTableWidget* m_table;
};
