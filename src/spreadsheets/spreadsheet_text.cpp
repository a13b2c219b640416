#include "spreadsheets/spreadsheet_text.h"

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
    static const QRegularExpression lineBreak(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString text = cell;
    text.replace(lineBreak, QStringLiteral(" "));
    return text.trimmed();
}

void SpreadsheetText::checkStrayCells(const ImportCheck& check, ImportCheck::Row& row)
{
    for (int i = 0; i < row.cells.size(); ++i) {
        if (row.cells.at(i).trimmed().isEmpty())
            continue;
        if (i >= check.headers.size() || check.headers.at(i).isEmpty())
            check.addProblem(row, i, QStringLiteral("\"%1\" is in a column with no name in the first row.")
                                         .arg(cleanCell(row.cells.at(i))));
    }
}
