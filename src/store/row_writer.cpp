/*
 * Builds INSERT and UPDATE text from a row's column names and collects the values in the same
 * order, so each placeholder meets its own column.
 */
#include "store/row_writer.h"

#include "store/records_file.h"

#include <QStringList>

qint64 RowWriter::insert(const QString& table, const RowValues& values)
{
    QStringList columns, marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        if (column == QLatin1String("id"))
            continue;
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    SqliteConnection& db = RecordsFile::connection();
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
               params);
    // Read straight after the insert on the same connection, since another insert there would
    // replace this id.
    return db.lastInsertId();
}

void RowWriter::update(const QString& table, qint64 id, const RowValues& values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    // The id's placeholder comes last in the SQL: with two columns set, it is parameter 3.
    params << id;
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(", ")), params);
}
