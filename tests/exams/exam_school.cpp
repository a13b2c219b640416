#include "exam_school.h"

#include "marks/marks_service.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

void ExamSchool::SetUp()
{
    m_seven = m_school.addClassWithExam(QStringLiteral("Standard VII"), QStringLiteral("MID-TERM EXAMINATION"),
                                        QStringLiteral("2026"));
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.exam_term = 2;
    StructureStore::updateClass(seven);
    m_school.addSubjects(m_seven, {"Maths", "English", "Kiswahili"});
    const char* names[] = {"Asha", "Baraka", "Neema", "Juma", "Rehema", "Zawadi"};
    for (int i = 0; i < 6; ++i)
        m_sevenPupils.push_back(*m_school
                                     .addPupil(i + 1, QLatin1String(names[i]), QStringLiteral("Mollel"),
                                               QStringLiteral("Standard VII"), i % 2 ? "B" : "A", i % 2 ? "M" : "F")
                                     .id);
    saveMarks(
        m_seven,
        {{"45", "40", "38.5"}, {"30", "ABS", "20"}, {"45", "40", "38.5"}, {"12", "9", "7"}, {"25", "", "31"}, {}});

    m_six = m_school.addClass(QStringLiteral("Standard VI"));
    m_school.addSubjects(m_six, {"Maths", "Science"});
    for (int i = 0; i < 3; ++i)
        m_school.addPupil(10 + i, QStringLiteral("Six%1").arg(i), QStringLiteral("Kimaro"),
                          QStringLiteral("Standard VI"));
    saveMarks(m_six, {{"40", "41"}, {"20", "10"}, {"33", "35"}});

    m_five = m_school.addClass(QStringLiteral("Standard V"));
    m_school.addSubjects(m_five, {"Maths"});
    m_school.addPupil(20, QStringLiteral("Five"), QStringLiteral("One"), QStringLiteral("Standard V"));
    m_school.addPupil(21, QStringLiteral("Five"), QStringLiteral("Two"), QStringLiteral("Standard V"));
}

void ExamSchool::saveMarks(qint64 classId, const std::vector<QStringList>& marks)
{
    const QString name = *StructureStore::className(classId);
    std::vector<PupilMarks> rows;
    const std::vector<StudentRecord> pupils = PupilStore::inClass(name);
    for (size_t i = 0; i < pupils.size() && i < marks.size(); ++i) {
        if (!marks[i].isEmpty())
            rows.push_back({*pupils[i].id, marks[i]});
    }
    MarksService::saveClassMarks(classId, rows);
}

QStringList ExamSchool::dump()
{
    QStringList lines;
    SqliteConnection& db = RecordsFile::connection();
    for (const Row& table :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(QStringLiteral("name")).toString();
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            lines << name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
    }
    return lines;
}
