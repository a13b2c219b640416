#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What an import found in a file before anything is written: every data row with
// its problems, and the problems of the file itself (its header row, or a file that
// could not be read at all). The check view shows it; kalvo-admin prints it.
class ImportCheck {
public:
    struct Problem {
        int row = 0;     // the spreadsheet row; 0 for the file as a whole
        int column = 0;  // 1-based; 0 when the whole row is meant
        QString columnName;
        QString message;

        // "Row 3, column 2 (Sex): ...", "Row 3: ...", or the message alone.
        QString text() const;
    };
    struct Row {
        int number = 0;
        QStringList cells;
        std::vector<Problem> problems;
        bool good() const { return problems.empty(); }
    };

    QStringList headers;
    std::vector<Row> rows;
    std::vector<Problem> fileProblems;  // when any, no row can be imported
    // Empty cells of the good rows that leave what is stored as it is (an empty mark
    // cell keeps the pupil's stored mark, or its having none).
    int keptCells = 0;
    // Where the rows go, when that is one exam ("The marks go into Standard VII's
    // current exam, "MID-TERM EXAMINATION - Term 2 - 2026"."); '' otherwise.
    QString destination;

    // Rows that would be imported: none while the file itself has a problem.
    int goodCount() const;
    int problemRowCount() const;
    // The file problems, then each row's, in row order.
    QStringList problemTexts() const;
    bool clean() const { return fileProblems.empty() && problemRowCount() == 0; }
    // "3 empty mark cells leave the stored marks as they are."; '' when there are none.
    QString keptCellsText() const;

    // Adds a problem on the row about the given 0-based column of the header.
    void addProblem(Row& row, int columnIndex, const QString& message) const;
    void addRowProblem(Row& row, const QString& message) const;
    void addFileProblem(int row, int columnIndex, const QString& message);
};
