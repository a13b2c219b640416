/*
 * Compares, cleans and checks the cells an import has read. Every name lookup, the test for an
 * export's header row included, goes through key(), so both sides are folded alike. unescaped()
 * looks at one cell and cannot tell which file it came from, so its caller has to settle that
 * first, as isResultsExport() does from the headers.
 */
#include "spreadsheets/spreadsheet_text.h"

#include "reports/results_columns.h"

#include <QRegularExpression>

QString SpreadsheetText::key(const QString& text) { return text.simplified().toCaseFolded(); }

int SpreadsheetText::indexOfName(const QStringList& names, const QString& name)
{
    const QString wanted = key(name);
    for (int i = 0; i < names.size(); ++i) {
        if (key(names.at(i)) == wanted)
            return i;
    }
    return -1;
}

QString SpreadsheetText::cleanCell(const QString& cell)
{
    // The pattern takes the blanks on both sides of a break with it, so "Mary \r\n  Ann" becomes
    // "Mary Ann". Double spaces elsewhere in the cell stay, unlike in key().
    static const QRegularExpression lineBreak(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString text = cell;
    text.replace(lineBreak, QStringLiteral(" "));
    return text.trimmed();
}

bool SpreadsheetText::isResultsExport(const QStringList& headers)
{
    for (const ResultsColumns::Column& column : ResultsColumns::columns({})) {
        if (indexOfName(headers, column.sheetHeading) < 0)
            return false;
    }
    return true;
}

QString SpreadsheetText::unescaped(const QString& cell)
{
    // The size test guards at(1): a lone apostrophe is returned as it is, and so is "'abc", where
    // no escaped character follows.
    if (cell.size() >= 2 && cell.front() == QLatin1Char('\'') && QStringLiteral("=+-@'").contains(cell.at(1)))
        return cell.mid(1);
    return cell;
}

void SpreadsheetText::checkRowCells(const ImportCheck& check, ImportCheck::Row& row, int cellCount)
{
    bool stray = false;
    for (int i = 0; i < row.cells.size(); ++i) {
        if (row.cells.at(i).trimmed().isEmpty())
            continue;
        if (i >= check.headers.size() || check.headers.at(i).isEmpty()) {
            check.addProblem(
                row, i,
                QStringLiteral("\"%1\" is in a column with no name in the first row.").arg(cleanCell(row.cells.at(i))));
            // Only a filled cell past the last heading silences the count problem below. One under
            // an empty heading lies within the count, so it says nothing about extra cells.
            stray = stray || i >= check.headers.size();
        }
    }
    const int columns = int(check.headers.size());
    // A filled cell past the last column is already named above.
    if (cellCount < columns)
        check.addRowProblem(row, QStringLiteral("the row has %1 cells, but the first row names %2 columns: a cell is "
                                                "missing.")
                                     .arg(cellCount)
                                     .arg(columns));
    else if (cellCount > columns && !stray)
        check.addRowProblem(row, QStringLiteral("the row has %1 cells, but the first row names %2 columns: a "
                                                "separator inside a cell needs quotes.")
                                     .arg(cellCount)
                                     .arg(columns));
}
