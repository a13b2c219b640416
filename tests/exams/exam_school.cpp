/*
 * Fills the test database with three classes in known states before each test, and turns all
 * stored rows into text lines. The tests reach the classes through the ids kept here, so two dumps
 * taken around an action show whether it changed anything stored.
 */
#include "exam_school.h"

#include "store/records_file.h"
#include "store/structure_store.h"

void ExamSchool::SetUp()
{
    const BuiltClass seven =
        m_school.build(TestClass(QStringLiteral("Standard VII"))
                           .withExam(QStringLiteral("MID-TERM EXAMINATION"), QStringLiteral("2026"), 2)
                           .withSubjects({"Maths", "English", "Kiswahili"})
                           .withPupils({{"Asha", "Mollel", "A", "F"},
                                        {"Baraka", "Mollel", "B", "M"},
                                        {"Neema", "Mollel", "A", "F"},
                                        {"Juma", "Mollel", "B", "M"},
                                        {"Rehema", "Mollel", "A", "F"},
                                        {"Zawadi", "Mollel", "B", "M"}}));
    m_seven = seven.id;
    // Same order as the pupil list above, so index 0 is Asha.
    m_sevenPupils = seven.pupils;
    // Rows match pupils by position. Asha and Neema tie on 123.5, Baraka is absent from English,
    // and Zawadi's empty row leaves 5 of 6 pupils with marks.
    TestSchool::saveMarksInOrder(
        m_seven,
        {{"45", "40", "38.5"}, {"30", "ABS", "20"}, {"45", "40", "38.5"}, {"12", "9", "7"}, {"25", "", "31"}, {}});
    // Without withExam, the class's heading falls back to the school's title.
    m_six = m_school
                .build(TestClass(QStringLiteral("Standard VI"))
                           .withSubjects({"Maths", "Science"})
                           .withPupils({{"Six0", "Kimaro"}, {"Six1", "Kimaro"}, {"Six2", "Kimaro"}}, 10))
                .id;
    TestSchool::saveMarksInOrder(m_six, {{"40", "41"}, {"20", "10"}, {"33", "35"}});

    // No marks follow, so closing this class's exam is refused.
    m_five = m_school
                 .build(TestClass(QStringLiteral("Standard V"))
                            .withSubjects({"Maths"})
                            .withPupils({{"Five", "One"}, {"Five", "Two"}}, 20))
                 .id;
}

QStringList ExamSchool::dump()
{
    QStringList lines;
    SqliteConnection& db = RecordsFile::connection();
    for (const Row& table :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(QStringLiteral("name")).toString();
        // SQLite cannot bind a table name, so it goes in as a quoted identifier. A WITHOUT ROWID
        // table would make this query fail.
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            lines << name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
    }
    return lines;
}
