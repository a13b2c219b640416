/*
 * Words and counts the problems an import has gathered. The add functions turn 0-based header
 * indexes into the 1-based columns a Problem holds, and text() later picks its wording from which
 * of row and column are above 0. A problem of the file outweighs the rows: goodCount() is then 0,
 * however many rows are good.
 */
#include "spreadsheets/import_check.h"

#include <QCoreApplication>
#include <algorithm>

QString ImportCheck::Problem::text() const
{
    if (row <= 0)
        return message;
    if (column <= 0)
        return QCoreApplication::translate("ImportCheck", "Row %1: %2").arg(row).arg(message);
    // The name and the message go in with one arg() call, so a "%1" inside a column name is not
    // taken for a placeholder.
    const QString name = columnName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(columnName);
    return QCoreApplication::translate("ImportCheck", "Row %1, column %2%3: %4")
        .arg(row)
        .arg(column)
        .arg(name, message);
}

int ImportCheck::goodCount() const
{
    if (!fileProblems.empty())
        return 0;
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.good(); }));
}

int ImportCheck::problemRowCount() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return !row.good(); }));
}

QString ImportCheck::keptCellsText() const
{
    if (keptCells <= 0)
        return {};
    if (keptCells == 1)
        return QCoreApplication::translate("ImportCheck", "1 empty mark cell leaves the stored mark as it is.");
    return QCoreApplication::translate("ImportCheck", "%1 empty mark cells leave the stored marks as they are.")
        .arg(keptCells);
}

QStringList ImportCheck::problemTexts() const
{
    QStringList texts;
    for (const Problem& problem : fileProblems)
        texts.append(problem.text());
    for (const Row& row : rows) {
        for (const Problem& problem : row.problems)
            texts.append(problem.text());
    }
    return texts;
}

void ImportCheck::addProblem(Row& row, int columnIndex, const QString& message) const
{
    // The column name is copied now, so `headers` must be filled first. An index of -1 gives
    // column 0 and an empty name, which text() words without a column.
    row.problems.push_back(Problem{row.number, columnIndex + 1, headers.value(columnIndex), message});
}

void ImportCheck::addRowProblem(Row& row, const QString& message) const
{
    row.problems.push_back(Problem{row.number, 0, QString(), message});
}

void ImportCheck::addFileProblem(int row, int columnIndex, const QString& message)
{
    fileProblems.push_back(Problem{row, columnIndex + 1, headers.value(columnIndex), message});
}
