/*
 * Builds the school that the spreadsheet tests start from, and gives them ways to write input
 * files and to compare the database before and after. SetUp runs ahead of each test and leaves the
 * two class ids in m_seven and m_six for the test bodies.
 */
#include "spreadsheet_fixture.h"

#include "store/records_file.h"
#include "store/structure_store.h"
#include "test_school.h"

#include <QFile>

void SpreadsheetTest::SetUp()
{
    TestSchool& school = m_school;
    m_seven =
        school.addClass(QStringLiteral("Standard VII"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 50, 50}, 1);
    const QStringList names{QStringLiteral("Mathematics"), QStringLiteral("English"), QStringLiteral("Science")};
    const std::vector<SchoolSubject> subjects = school.subjects(m_seven);
    for (size_t i = 0; i < subjects.size(); ++i) {
        SchoolSubject subject = subjects[i];
        // Names pair with subjects by position, so the list needs at least as many names as
        // addClass made subjects.
        subject.name = names.at(qsizetype(i));
        StructureStore::updateSubject(subject);
    }
    m_six = school.addClass(QStringLiteral("Standard VI"), {QStringLiteral("A")}, {50}, 2);
    SchoolSubject reading = school.subjects(m_six).front();
    reading.name = QStringLiteral("Reading");
    StructureStore::updateSubject(reading);
}

QString SpreadsheetTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QStringList SpreadsheetTest::dumpDatabase()
{
    SqliteConnection& db = RecordsFile::connection();
    QStringList dump;
    const auto tables = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const Row& table : tables) {
        const QString name = table.value(QStringLiteral("name")).toString();
        // Table names can't be bound as parameters, so the name goes into the SQL as a quoted
        // identifier.
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            // The table name leads each line, so equal rows in different tables still differ.
            QStringList cells{name};
            for (auto cell = row.begin(); cell != row.end(); ++cell)
                cells.append(cell.key() + QLatin1Char('=') + cell.value().toString());
            dump.append(cells.join(QLatin1Char('|')));
        }
    }
    return dump;
}
