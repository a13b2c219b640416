#include "backup/contradiction_check.h"

#include "store/sqlite_connection.h"
#include "store/statement.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

QString marksInTheirExams(SqliteConnection& db, const QString& schema);
QString pupilsInExams(SqliteConnection& db, const QString& schema);

// One contradiction: a statement over the tables of the file attached as %s that
// gives its first case as one row (id, a, b), or no row; and what the row is, after
// 'the "table" row with id N ', with %1 and %2 for a and b. Or, where the statement
// does not fit that form, a pass of its own that gives the whole description.
struct Rule {
    int since;
    const char* table;
    const char* sql;
    const char* says;
    QString (*pass)(SqliteConnection& db, const QString& schema) = nullptr;
};

// In the order they are looked for: a row that points nowhere is named before the
// rows its absence upsets, and a copied row before the count it throws off.
const std::vector<Rule>& rules()
{
    static const std::vector<Rule> list{
        // A save replaces all of a pupil's marks, so a pupil has one row per subject; a
        // close would copy both rows into the exam, where nothing can mend them.
        {2, "student_marks",
         "SELECT MAX(id) AS id, student_id AS a, subject_id AS b FROM %s.student_marks"
         " GROUP BY student_id, subject_id HAVING COUNT(*) > 1 ORDER BY 1 LIMIT 1",
         "is a second mark of the pupil with id %1 in the subject with id %2"},
        {6, "exam_subjects",
         "SELECT t.id AS id, t.exam_id AS a, NULL AS b FROM %s.exam_subjects t"
         " WHERE NOT EXISTS (SELECT 1 FROM %s.exams e WHERE e.id = t.exam_id) ORDER BY t.id LIMIT 1",
         "belongs to the exam with id %1, which the file does not hold"},
        // A close numbers the class's subjects 1, 2, 3 ... in their printed order.
        {6, "exam_subjects",
         "SELECT MAX(id) AS id, exam_id AS a, order_index AS b FROM %s.exam_subjects"
         " GROUP BY exam_id, order_index HAVING COUNT(*) > 1 ORDER BY 1 LIMIT 1",
         "is a second subject in place %2 of the exam with id %1"},
        {6, "exam_results",
         "SELECT t.id AS id, t.exam_id AS a, NULL AS b FROM %s.exam_results t"
         " WHERE NOT EXISTS (SELECT 1 FROM %s.exams e WHERE e.id = t.exam_id) ORDER BY t.id LIMIT 1",
         "belongs to the exam with id %1, which the file does not hold"},
        {6, "exam_marks", nullptr, nullptr, marksInTheirExams},
        {6, "exam_results", nullptr, nullptr, pupilsInExams},
        {6, "exams",
         "SELECT e.id AS id, e.class_size AS a, COALESCE(c.n, 0) AS b FROM %s.exams e LEFT JOIN"
         " (SELECT exam_id, COUNT(*) AS n FROM %s.exam_results WHERE total > 0 GROUP BY exam_id) c"
         " ON c.exam_id = e.id WHERE e.class_size IS NOT COALESCE(c.n, 0) ORDER BY e.id LIMIT 1",
         "has the class size %1, but %2 of its pupils have a total above 0"},
        {6, "promotion_moves",
         "SELECT t.id AS id, t.promotion_id AS a, NULL AS b FROM %s.promotion_moves t"
         " WHERE NOT EXISTS (SELECT 1 FROM %s.promotions p WHERE p.id = t.promotion_id) ORDER BY t.id LIMIT 1",
         "belongs to the promotion with id %1, which the file does not hold"},
        // A promotion moves each pupil once; its undo puts back one move per pupil.
        {6, "promotion_moves",
         "SELECT MAX(id) AS id, student_id AS a, promotion_id AS b FROM %s.promotion_moves"
         " GROUP BY promotion_id, student_id HAVING COUNT(*) > 1 ORDER BY 1 LIMIT 1",
         "is a second move of the pupil with id %1 in the promotion with id %2"},
        {6, "former_students",
         "SELECT t.id AS id, t.promotion_id AS a, NULL AS b FROM %s.former_students t"
         " WHERE NOT EXISTS (SELECT 1 FROM %s.promotions p WHERE p.id = t.promotion_id) ORDER BY t.id LIMIT 1",
         "belongs to the promotion with id %1, which the file does not hold"},
        // An undo puts the former pupil back under the same id.
        {6, "former_students",
         "SELECT t.id AS id, NULL AS a, NULL AS b FROM %s.former_students t"
         " WHERE EXISTS (SELECT 1 FROM %s.students s WHERE s.id = t.id) ORDER BY t.id LIMIT 1",
         "is a former pupil whose id a pupil at school has too"},
    };
    return list;
}

QString sqlOf(const char* sql, const QString& schema)
{
    return QString::fromLatin1(sql).replace(QLatin1String("%s"), schema);
}

// A value of the file as a description shows it: ids are whole numbers in every file
// KALVO writes, but the columns of another one may hold anything.
QString shown(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("none");
    const QString text = value.toString();
    return text.size() > 20 ? text.left(20) + QStringLiteral("…") : text;
}

// `says` with %1, %2 ... put in place in one pass, so a value shown cannot be taken
// for a place of its own.
QString filled(const char* says, const QVariantList& values)
{
    const QString text = QString::fromLatin1(says);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype place = i + 1 < text.size() && text[i] == QLatin1Char('%') ? text[i + 1].digitValue() : -1;
        if (place >= 1 && place <= values.size()) {
            out += shown(values.at(place - 1));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString described(const QString& table, const QVariant& id, const QString& says)
{
    return QStringLiteral("the \"%1\" row with id %2 %3").arg(table, id.toString(), says);
}

// A closed exam's marks each in a subject of their own exam. With every subject in an
// exam the file holds (checked before), that is also every mark in such an exam: one
// look-up of each mark's subject by its id, and the exam looked up only to word the
// refusal.
QString marksInTheirExams(SqliteConnection& db, const QString& schema)
{
    const auto rows = db.query(sqlOf("SELECT t.id AS id, t.exam_id AS exam, t.exam_subject_id AS subject"
                                     " FROM %s.exam_marks t LEFT JOIN %s.exam_subjects s ON s.id = t.exam_subject_id"
                                     " WHERE s.exam_id IS NOT t.exam_id ORDER BY t.id LIMIT 1",
                                     schema));
    if (rows.empty())
        return {};
    const Row& row = rows.front();
    const QVariant exam = row.value(QStringLiteral("exam"));
    const bool examHeld =
        db.scalar(sqlOf("SELECT COUNT(*) FROM %s.exams WHERE id IS ?", schema), {exam}).toLongLong() > 0;
    return described(QStringLiteral("exam_marks"), row.value(QStringLiteral("id")),
                     examHeld ? filled("is a mark in the subject with id %2, which is not a subject of the exam with "
                                       "id %1",
                                       {exam, row.value(QStringLiteral("subject"))})
                              : filled("belongs to the exam with id %1, which the file does not hold", {exam}));
}

// A pupil of a closed exam whose rows do not add up: not exactly one result, or two
// marks in one subject.
struct Uneven {
    QVariant exam, pupil;
    qint64 results = 0;
};

struct Key {
    qint64 exam = 0, pupil = 0;
    auto operator<=>(const Key&) const = default;
};

// The first such pupil by exam and pupil, in one pass over each table in its stored
// order (never through an index, whose entries quick_check does not hold to the
// rows): the results sorted in memory, the marks one exam at a time, as a close
// writes an exam's marks together. False when the rows are not in that shape (an id
// that is not a whole number, one exam's marks in two places); the tables are then
// sorted together in SQL.
bool firstUnevenInOrder(SqliteConnection& db, const QString& schema, std::optional<Uneven>& found)
{
    std::vector<Key> results;
    Statement readResults(db.handle(), sqlOf("SELECT exam_id, student_id FROM %s.exam_results NOT INDEXED", schema));
    while (readResults.step()) {
        Key key;
        if (!readResults.integer(0, &key.exam) || !readResults.integer(1, &key.pupil))
            return false;
        results.push_back(key);
    }
    std::sort(results.begin(), results.end());
    std::optional<Key> first;
    qint64 firstResults = 0;
    const auto note = [&](const Key& key, qint64 count) {
        if (!first || key < *first) {
            first = key;
            firstResults = count;
        }
    };
    for (size_t i = 0; i < results.size();) {
        size_t end = i;
        while (end < results.size() && results[end] == results[i])
            ++end;
        if (end - i > 1)
            note(results[i], qint64(end - i));
        i = end;
    }

    struct Mark {
        qint64 pupil = 0, subject = 0;
        auto operator<=>(const Mark&) const = default;
    };
    std::vector<Mark> marks;  // of the exam being read
    std::unordered_set<qint64> examsRead;
    qint64 exam = 0;
    const auto checkExam = [&]() {
        std::sort(marks.begin(), marks.end());
        for (size_t i = 0; i < marks.size();) {
            size_t end = i;
            bool twice = false;
            while (end < marks.size() && marks[end].pupil == marks[i].pupil) {
                twice = twice || (end > i && marks[end].subject == marks[end - 1].subject);
                ++end;
            }
            const Key key{exam, marks[i].pupil};
            const auto held = std::equal_range(results.begin(), results.end(), key);
            const qint64 count = qint64(held.second - held.first);
            if (count != 1 || twice)
                note(key, count);
            i = end;
        }
        marks.clear();
    };
    Statement readMarks(db.handle(),
                        sqlOf("SELECT exam_id, student_id, exam_subject_id FROM %s.exam_marks NOT INDEXED", schema));
    while (readMarks.step()) {
        qint64 markExam = 0;
        Mark mark;
        if (!readMarks.integer(0, &markExam) || !readMarks.integer(1, &mark.pupil) ||
            !readMarks.integer(2, &mark.subject))
            return false;
        if (marks.empty() || markExam != exam) {
            if (!marks.empty())
                checkExam();
            if (!examsRead.insert(markExam).second)
                return false;
            exam = markExam;
        }
        marks.push_back(mark);
    }
    if (!marks.empty())
        checkExam();
    if (first)
        found = Uneven{first->exam, first->pupil, firstResults};
    return true;
}

// The same in one sort of both tables by exam and pupil (a result is the row without
// a subject), for rows of any shape.
std::optional<Uneven> firstUnevenSorted(SqliteConnection& db, const QString& schema)
{
    const auto groups =
        db.query(sqlOf("SELECT exam_id, student_id, COUNT(*) - COUNT(subject) AS results"
                       " FROM (SELECT exam_id, student_id, exam_subject_id AS subject FROM %s.exam_marks"
                       " UNION ALL SELECT exam_id, student_id, NULL FROM %s.exam_results)"
                       " GROUP BY exam_id, student_id"
                       " HAVING COUNT(*) - COUNT(subject) <> 1 OR COUNT(subject) > COUNT(DISTINCT subject) LIMIT 1",
                       schema));
    if (groups.empty())
        return std::nullopt;
    const Row& group = groups.front();
    return Uneven{group.value(QStringLiteral("exam_id")), group.value(QStringLiteral("student_id")),
                  group.value(QStringLiteral("results")).toLongLong()};
}

// A closed exam's results and marks: a second result of a pupil in an exam, a mark of
// a pupil the exam has no result for, a second mark of a pupil in a subject. The row
// is then found among that pupil's rows alone.
QString pupilsInExams(SqliteConnection& db, const QString& schema)
{
    std::optional<Uneven> found;
    if (!firstUnevenInOrder(db, schema, found))
        found = firstUnevenSorted(db, schema);
    if (!found)
        return {};
    const QVariant exam = found->exam;
    const QVariant pupil = found->pupil;
    const qint64 results = found->results;
    if (results > 1) {
        const QVariant id = db.scalar(
            sqlOf("SELECT MAX(id) FROM %s.exam_results WHERE exam_id IS ? AND student_id IS ?", schema), {exam, pupil});
        return described(QStringLiteral("exam_results"), id,
                         filled("is a second result of the pupil with id %1 in the exam with id %2", {pupil, exam}));
    }
    const QVariant firstMark = db.scalar(
        sqlOf("SELECT MIN(id) FROM %s.exam_marks WHERE exam_id IS ? AND student_id IS ?", schema), {exam, pupil});
    if (results == 0) {
        return described(
            QStringLiteral("exam_marks"), firstMark,
            filled("is a mark of the pupil with id %1, who has no result in the exam with id %2", {pupil, exam}));
    }
    const auto twice = db.query(sqlOf("SELECT MAX(id) AS id, exam_subject_id AS subject FROM %s.exam_marks"
                                      " WHERE exam_id IS ? AND student_id IS ? GROUP BY exam_subject_id"
                                      " HAVING COUNT(*) > 1 ORDER BY 1 LIMIT 1",
                                      schema),
                                {exam, pupil});
    if (twice.empty())  // never in a file KALVO wrote; an odd one is still named
        return described(
            QStringLiteral("exam_marks"), firstMark,
            filled("is one of two marks of the pupil with id %1 in one subject of the exam with id %2", {pupil, exam}));
    const Row& row = twice.front();
    return described(QStringLiteral("exam_marks"), row.value(QStringLiteral("id")),
                     filled("is a second mark of the pupil with id %1 in the subject with id %2 of the exam with id %3",
                            {pupil, row.value(QStringLiteral("subject")), exam}));
}

}  // namespace

QString ContradictionCheck::firstIn(SqliteConnection& db, const QString& schema, int version)
{
    if (const QString found = firstIn(db, schema, version, Half::First); !found.isEmpty())
        return found;
    return firstIn(db, schema, version, Half::Second);
}

QString ContradictionCheck::firstIn(SqliteConnection& db, const QString& schema, int version, Half half)
{
    // The halves part before the results and marks are held against each other, the
    // longest rule, so that each takes about as long.
    const std::vector<Rule>& all = rules();
    const auto middle =
        std::find_if(all.begin(), all.end(), [](const Rule& rule) { return rule.pass == pupilsInExams; });
    for (auto it = half == Half::First ? all.begin() : middle; it != (half == Half::First ? middle : all.end()); ++it) {
        const Rule& rule = *it;
        if (rule.since > version)
            continue;
        if (rule.pass) {
            if (const QString found = rule.pass(db, schema); !found.isEmpty())
                return found;
            continue;
        }
        const auto rows = db.query(sqlOf(rule.sql, schema));
        if (rows.empty())
            continue;
        const Row& row = rows.front();
        return described(QLatin1String(rule.table), row.value(QStringLiteral("id")),
                         filled(rule.says, {row.value(QStringLiteral("a")), row.value(QStringLiteral("b"))}));
    }
    return {};
}
