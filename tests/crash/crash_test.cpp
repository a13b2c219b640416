// Kills a process that is saving marks with SIGKILL at random moments and checks
// after each kill that the records file is whole: SQLite's integrity check passes,
// every pupil's marks come from one save and from a save that was begun, totals
// match their marks, and positions are a competition ranking (1, 2, 2, 4) of each
// subject and of the totals within each class. A save reported as committed is
// never lost. The writer also closes every class's exam now and then: after each
// kill every closing is whole or absent (each closed exam holds every mark of its
// pupils, its totals the sums of them, and a closing that committed left no current
// marks behind), and no closing reported as committed is lost.
//
// A second test kills a process that promotes the school and undoes the promotion,
// again and again, and checks after each kill that the file is wholly promoted or
// wholly not: every pupil in its old place or every pupil in its new one, leavers in
// former_students exactly when promoted, and each promotion's moves all recorded. Its
// forty rounds are four runs of ten, each on a school of its own, so that CTest runs
// them side by side.
//
// A third test kills a process that closes every class's exam and reopens it, again
// and again, and checks after each kill that the file is wholly in one of the two
// states: the exam current (every mark, result, position and typed remark as before,
// no closed exam) or the exam closed (the frozen copy whole, no current mark).
//
// Each kill is timed from what the writer says, never from its start (a slow start,
// under the sanitizers or on a busy machine, would eat a window counted from there):
// the test waits for the writer's "ready" line, then for a random number of further
// lines, so that every round gets at least that far however slowly the machine runs,
// and kills it a random few milliseconds after that line, anywhere in what it does
// next. The rounds use a random seed, printed first; KALVO_CRASH_SEED=N repeats a run.
#include "child_lines.h"
#include "temp_database.h"
#include "test_school.h"
#include "writer/crash_marks.h"

#include "exams/exam_service.h"
#include "marks/class_ranking.h"
#include "marks/grading.h"
#include "marks/marks_service.h"
#include "remarks/remark_service.h"
#include "store/promotion_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QMap>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

// Sixty rounds in four runs of fifteen, each on a school of its own, so that CTest
// runs them side by side.
constexpr int kRounds = 15;
constexpr int kPupils = 40;
const QString kClasses[2] = {QStringLiteral("Std 5"), QStringLiteral("Std 6")};

// What the writer said about one pupil, over every round so far.
struct Reported {
    std::optional<qint64> saved;  // sweep of the last save reported committed
    QList<qint64> begunSince;     // sweeps begun since then: any may have committed unreported
};

struct RoundFigures {
    int saves = 0;
    int moves = 0;
    int closings = 0;
};

// What the writer said about closing exams, over every round so far.
struct Closings {
    qint64 exams = 0;              // exams reported as made by committed closings
    bool begunUnreported = false;  // a closing begun and not reported done when the writer was killed
};

// Reads the writer's lines into `reported`; returns this round's counts.
// `nextSweep` and `nextPupil` become where the next writer starts: after the last save begun.
RoundFigures readReport(const QByteArray& output, QMap<qint64, Reported>& reported, Closings& closings,
                        qint64& nextSweep, qint64& nextPupil)
{
    RoundFigures figures;
    closings.begunUnreported = false;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2 && words[0] == "closing") {
            closings.begunUnreported = true;
        } else if (words.size() == 3 && words[0] == "closed") {
            // Every class's marks went into its closed exam: no pupil keeps a save.
            closings.begunUnreported = false;
            closings.exams += words[2].toLongLong();
            for (Reported& pupil : reported) {
                pupil.saved.reset();
                pupil.begunSince.clear();
            }
            ++figures.closings;
        } else if (words.size() == 3 && (words[0] == "begin" || words[0] == "saved")) {
            const qint64 no = words[1].toLongLong();
            const qint64 sweep = words[2].toLongLong();
            if (words[0] == "begin") {
                reported[no].begunSince.append(sweep);
            } else {
                reported[no].saved = sweep;
                reported[no].begunSince.clear();
            }
            nextSweep = std::max(nextSweep, sweep + 1);
            if (words[0] == "begin")
                nextPupil = no + 1;
            figures.saves += words[0] == "saved";
        } else if (words.size() == 2 && words[0] == "moved") {
            // A move removes the marks of the old class: no earlier save is kept.
            reported[words[1].toLongLong()].saved.reset();
            ++figures.moves;
        }
    }
    return figures;
}

// 1 + the count of values above each one: the position competition ranking gives.
template <typename Key>
void expectCompetitionRanking(const std::vector<std::tuple<Key, double, qint64>>& ranked, const QString& what)
{
    for (const auto& [key, value, position] : ranked) {
        qint64 above = 0;
        for (const auto& other : ranked)
            above += std::get<1>(other) > value;
        EXPECT_EQ(position, above + 1) << what.toStdString() << ": row " << key << " with " << value;
    }
}

class CrashTest : public ::testing::TestWithParam<int> {
protected:
    TempDatabase m_db;

    void SetUp() override
    {
        TestSchool school;
        for (const QString& name : kClasses)
            school.addClass(name, {QStringLiteral("A")}, std::vector<double>(CrashMarks::kSubjects, 50));
        for (int no = 1; no <= kPupils; ++no)
            school.addPupil(no, QStringLiteral("Pupil"), QString::number(no), kClasses[0]);
        // Ranked from the start, as after any save, so that every state is checkable.
        for (const QString& name : kClasses)
            ClassRanking::rerankClassNamed(name);
        RecordsFile::close();
    }

    // Checks the closed exams after the kill: every one whole (the class's subjects,
    // every mark of each of its pupils, totals the sums of their marks, the class size
    // the pupils with a total above 0), none lost, and a closing the writer was killed
    // in either absent or committed whole, with no current mark left behind. In the
    // latter case the pupils' reported saves are gone into the exam.
    void checkExams(Closings& closings, QMap<qint64, Reported>& reported)
    {
        SqliteConnection& db = RecordsFile::connection();
        const qint64 exams = db.scalar(QStringLiteral("SELECT COUNT(*) FROM exams")).toLongLong();
        if (closings.begunUnreported && exams > closings.exams) {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toLongLong(), 0)
                << "a committed closing left current marks";
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM students WHERE total <> 0 OR overall_grade <> ''"))
                          .toLongLong(),
                      0)
                << "a committed closing left current results";
            closings.exams = exams;
            for (Reported& pupil : reported) {
                pupil.saved.reset();
                pupil.begunSince.clear();
            }
        }
        EXPECT_EQ(exams, closings.exams) << "closed exams lost or made unreported";
        for (const Row& exam : db.query(QStringLiteral(
                 "SELECT e.id AS id, e.class_size AS size, (SELECT COUNT(*) FROM exam_subjects s WHERE s.exam_id = "
                 "e.id)"
                 " AS subjects, (SELECT COUNT(*) FROM exam_results r WHERE r.exam_id = e.id) AS pupils,"
                 " (SELECT COUNT(*) FROM exam_results r WHERE r.exam_id = e.id AND r.total > 0) AS reported,"
                 " (SELECT COUNT(*) FROM exam_marks m WHERE m.exam_id = e.id) AS marks,"
                 " (SELECT COUNT(*) FROM exam_results r WHERE r.exam_id = e.id AND ABS(r.total - (SELECT TOTAL(m.marks)"
                 "  FROM exam_marks m WHERE m.exam_id = e.id AND m.student_id = r.student_id)) > 1e-9) AS wrong"
                 " FROM exams e"))) {
            const qint64 id = exam.value(QStringLiteral("id")).toLongLong();
            EXPECT_EQ(exam.value(QStringLiteral("subjects")).toLongLong(), CrashMarks::kSubjects) << "exam " << id;
            EXPECT_GT(exam.value(QStringLiteral("pupils")).toLongLong(), 0) << "exam " << id;
            EXPECT_EQ(exam.value(QStringLiteral("marks")).toLongLong(),
                      exam.value(QStringLiteral("pupils")).toLongLong() * CrashMarks::kSubjects)
                << "exam " << id;
            EXPECT_EQ(exam.value(QStringLiteral("size")).toLongLong(),
                      exam.value(QStringLiteral("reported")).toLongLong())
                << "exam " << id;
            EXPECT_EQ(exam.value(QStringLiteral("wrong")).toLongLong(), 0)
                << "exam " << id << ": a total not its marks' sum";
        }
    }

    // Checks the file as the program finds it after the kill; `rankings` counts the
    // rankings checked.
    void checkFile(const QMap<qint64, Reported>& reported, const Closings& closings, int& rankings)
    {
        SqliteConnection& db = RecordsFile::connection();
        const auto integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.size(), 1u);
        EXPECT_EQ(integrity.front().value(QStringLiteral("integrity_check")).toString(), QStringLiteral("ok"));

        // subject id -> (class name, 0-based place in the class's order)
        QMap<qint64, std::pair<QString, int>> subjectPlace;
        for (const SchoolClass& schoolClass : StructureStore::classes()) {
            const auto subjects = StructureStore::subjects(*schoolClass.id);
            for (size_t i = 0; i < subjects.size(); ++i)
                subjectPlace[*subjects[i].id] = {schoolClass.name, int(i)};
        }

        const std::vector<StudentRecord> pupils = PupilStore::all();
        EXPECT_EQ(pupils.size(), size_t(kPupils));
        QMap<QString, std::vector<std::tuple<qint64, double, qint64>>> overall;
        QMap<qint64, std::vector<std::tuple<qint64, double, qint64>>> bySubject;
        // A class ranked by nothing since its exam closed (no save, no move) has every
        // position 0, as closing leaves it; any other class holds a ranking.
        QMap<QString, bool> rankedClass;
        for (const StudentRecord& pupil : pupils)
            rankedClass[pupil.class_name] = rankedClass.value(pupil.class_name) || pupil.overall_position != 0;
        for (const StudentRecord& pupil : pupils) {
            if (!rankedClass.value(pupil.class_name) && closings.exams > 0)
                EXPECT_EQ(pupil.overall_grade, QString()) << "pupil " << pupil.no << " saved in a class not ranked";
            else
                overall[pupil.class_name].emplace_back(pupil.no, pupil.total, pupil.overall_position);
            const std::string who = "pupil " + std::to_string(pupil.no);
            const auto rows = db.query(QStringLiteral("SELECT subject_id, marks, grade, position FROM student_marks "
                                                      "WHERE student_id = ? ORDER BY id"),
                                       {*pupil.id});
            const Reported said = reported.value(pupil.no);
            if (rows.empty()) {
                // Without marks, the pupil was never saved, or was moved by a save begun
                // since the last one reported (the kill came before "moved" was printed).
                bool movedSince = false;
                for (const qint64 begun : said.begunSince)
                    movedSince = movedSince || CrashMarks::movesBeforeSave(begun, pupil.no);
                EXPECT_TRUE(!said.saved || movedSince)
                    << who << " lost its committed save of sweep " << said.saved.value_or(-1);
                EXPECT_EQ(pupil.total, 0) << who;
                continue;
            }
            ASSERT_EQ(rows.size(), size_t(CrashMarks::kSubjects)) << who;
            const Row& first = rows.front();
            const int firstPlace = subjectPlace.value(first.value(QStringLiteral("subject_id")).toLongLong()).second;
            const qint64 sweep =
                CrashMarks::sweepOf(first.value(QStringLiteral("marks")).toDouble(), pupil.no, firstPlace);
            QString rowsClass;
            double sum = 0;
            std::vector<bool> seen(CrashMarks::kSubjects, false);
            for (const Row& row : rows) {
                const qint64 subjectId = row.value(QStringLiteral("subject_id")).toLongLong();
                const double marks = row.value(QStringLiteral("marks")).toDouble();
                ASSERT_TRUE(subjectPlace.contains(subjectId)) << who << " has a mark of an unknown subject";
                const auto [className, place] = subjectPlace.value(subjectId);
                EXPECT_TRUE(rowsClass.isEmpty() || rowsClass == className) << who << " has marks of two classes";
                rowsClass = className;
                EXPECT_FALSE(seen[size_t(place)]) << who << " has two marks of one subject";
                seen[size_t(place)] = true;
                EXPECT_EQ(std::optional<double>(marks), Grading::readNumber(CrashMarks::text(sweep, pupil.no, place)))
                    << who << ": subject " << place << " is not of the save of sweep " << sweep;
                EXPECT_EQ(row.value(QStringLiteral("grade")).toString(), Grading::gradeFor(marks)) << who;
                sum += marks;
                if (className == pupil.class_name)
                    bySubject[subjectId].emplace_back(pupil.no, marks,
                                                      row.value(QStringLiteral("position")).toLongLong());
            }
            // The sweep must be the last one reported committed or one begun after it.
            bool known = said.saved && *said.saved % CrashMarks::kSweepCycle == sweep;
            for (const qint64 begun : said.begunSince)
                known = known || begun % CrashMarks::kSweepCycle == sweep;
            EXPECT_TRUE(known) << who << " holds marks of sweep " << sweep << "; last committed "
                               << said.saved.value_or(-1) << ", " << said.begunSince.size() << " begun since";
            EXPECT_NEAR(pupil.total, sum, 1e-9) << who;
            // The average is stored as printed: one decimal, halves up.
            const qint64 sumTenths = std::llround(sum * 10);
            EXPECT_NEAR(pupil.average, double((sumTenths + CrashMarks::kSubjects / 2) / CrashMarks::kSubjects) / 10,
                        1e-9)
                << who;
            EXPECT_EQ(pupil.overall_grade, Grading::gradeFor(pupil.average)) << who;
        }
        for (auto it = overall.cbegin(); it != overall.cend(); ++it, ++rankings)
            expectCompetitionRanking(it.value(), QStringLiteral("overall position in ") + it.key());
        for (auto it = bySubject.cbegin(); it != bySubject.cend(); ++it, ++rankings)
            expectCompetitionRanking(it.value(), QStringLiteral("position in subject %1").arg(it.key()));
    }
};

// When to kill the writer: `lines` lines after its "ready" line, then `ms`
// milliseconds later.
struct KillMoment {
    int lines = 0;
    int ms = 0;
};

KillMoment drawMoment(std::mt19937& random, int mostLines, int mostMs)
{
    return {std::uniform_int_distribution<int>(0, mostLines)(random),
            std::uniform_int_distribution<int>(0, mostMs)(random)};
}

// Starts the crash writer with `arguments`, kills it with SIGKILL at `moment` and
// returns what it printed. The writer never stops by itself: ending before the kill
// is a failure.
QByteArray runAndKill(const QStringList& arguments, const KillMoment& moment)
{
    QProcess writer;
    writer.start(QStringLiteral(KALVO_CRASH_WRITER_PATH), arguments);
    ChildLines said(writer);
    if (!said.waitFor("ready") || !said.waitForMore(moment.lines) || writer.waitForFinished(moment.ms)) {
        ADD_FAILURE() << "the writer stopped or hung: " << writer.readAllStandardError().toStdString();
        return {};
    }
    writer.kill();
    EXPECT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    return said.all();
}

unsigned crashSeed()
{
    return qEnvironmentVariableIsSet("KALVO_CRASH_SEED") ? unsigned(qEnvironmentVariableIntValue("KALVO_CRASH_SEED"))
                                                         : std::random_device{}();
}

TEST_P(CrashTest, aSaveKilledAtAnyMomentLeavesTheFileWholeAndRanked)
{
    const unsigned seed = crashSeed();
    std::printf("crash test, run %d: %d rounds, seed %u (KALVO_CRASH_SEED=%u repeats them)\n", GetParam(), kRounds,
                seed, seed);
    std::mt19937 random(seed);

    QMap<qint64, Reported> reported;
    qint64 nextSweep = 1;
    qint64 nextPupil = 1;
    int totalSaves = 0;
    int totalMoves = 0;
    int totalClosings = 0;
    Closings closings;
    for (int round = 1; round <= kRounds; ++round) {
        // Up to about 40 saves (two lines each, and a closing every 20), then up to
        // about the time of a closing.
        const KillMoment moment = drawMoment(random, 80, 40);
        const QByteArray output =
            runAndKill({m_db.directory(), QString::number(nextSweep), QString::number(nextPupil)}, moment);
        ASSERT_FALSE(HasFailure());
        const RoundFigures figures = readReport(output, reported, closings, nextSweep, nextPupil);
        totalSaves += figures.saves;
        totalMoves += figures.moves;
        totalClosings += figures.closings;
        int rankings = 0;
        checkExams(closings, reported);
        checkFile(reported, closings, rankings);
        RecordsFile::close();
        std::printf("round %2d: killed %2d lines and %2d ms after ready, %3d saves, %d class moves and %d closings "
                    "committed; integrity_check ok, %d pupils each of one save, totals = sums of marks, %d rankings "
                    "valid, %lld closed exams whole%s\n",
                    round, moment.lines, moment.ms, figures.saves, figures.moves, figures.closings, kPupils, rankings,
                    qlonglong(closings.exams), HasFailure() ? " -- FAILED" : "");
        std::fflush(stdout);
        if (HasFailure())
            break;
    }
    std::printf("crash test: %d saves, %d class moves and %d closings committed over %d kills\n", totalSaves,
                totalMoves, totalClosings, kRounds);
    // Kills that all came before the first save would check nothing.
    EXPECT_GT(totalSaves, kPupils);
    EXPECT_GT(totalMoves, 0);
    EXPECT_GT(totalClosings, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, CrashTest, ::testing::Range(1, 5),
                         [](const auto& info) { return "run" + std::to_string(info.param); });

// Where a pupil is: its class and stream, and whether it is in former_students.
struct Place {
    QString className;
    QString stream;
    bool left = false;
    bool operator==(const Place& other) const
    {
        return className == other.className && stream == other.stream && left == other.left;
    }
};

std::ostream& operator<<(std::ostream& out, const Place& place)
{
    return out << place.className.toStdString() << "/" << place.stream.toStdString()
               << (place.left ? " (left school)" : "");
}

// Std 5 (streams A, B) moves to Std 6 (A, C), Std 6 to Std 7 (A), Std 7 leaves school;
// the writer keeps back and lets leave the pupils CrashMarks names, and gives a pupil
// of stream B the target's last stream, C.
class PromotionCrashTest : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kRounds = 10;  // in each run
    static constexpr int kPupils = 60;
    TempDatabase m_db;
    std::map<qint64, qint64> m_ids;  // number -> id, which must never change
    std::map<qint64, Place> m_before;
    std::map<qint64, Place> m_after;
    qint64 m_movesPerPromotion = 0;

    void SetUp() override
    {
        TestSchool school;
        const QString names[3] = {QStringLiteral("Std 5"), QStringLiteral("Std 6"), QStringLiteral("Std 7")};
        school.addClass(names[0], {QStringLiteral("A"), QStringLiteral("B")}, {50});
        school.addClass(names[1], {QStringLiteral("A"), QStringLiteral("C")}, {50});
        school.addClass(names[2], {QStringLiteral("A")}, {50});
        for (qint64 no = 1; no <= kPupils; ++no) {
            const int at = int((no - 1) % 3);
            const QString stream = at == 0 && no % 2 == 0 ? QStringLiteral("B") : QStringLiteral("A");
            m_ids[no] = *school.addPupil(no, QStringLiteral("Pupil"), QString::number(no), names[at], stream).id;
            m_before[no] = {names[at], stream, false};
            Place after = m_before[no];
            if (!CrashMarks::keptBack(no)) {
                if (CrashMarks::leavesSchool(no) || at == 2) {
                    after.left = true;
                } else {
                    after.className = names[at + 1];
                    after.stream = stream == QLatin1String("B") ? QStringLiteral("C") : stream;
                }
                ++m_movesPerPromotion;
            }
            m_after[no] = after;
        }
        RecordsFile::close();
    }

    // Checks the file after a kill; returns true when it is in the promoted state.
    bool checkFile()
    {
        SqliteConnection& db = RecordsFile::connection();
        const auto integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.size(), 1u);
        EXPECT_EQ(integrity.front().value(QStringLiteral("integrity_check")).toString(), QStringLiteral("ok"));

        const std::optional<PromotionStore::Promotion> latest = PromotionStore::latest();
        const bool promoted = latest && !latest->undone;
        std::map<qint64, Place> found;
        for (const StudentRecord& pupil : PupilStore::all()) {
            EXPECT_EQ(pupil.id, std::optional<qint64>(m_ids[pupil.no])) << "pupil " << pupil.no;
            EXPECT_TRUE(found.emplace(pupil.no, Place{pupil.class_name, pupil.stream, false}).second);
        }
        for (const FormerStudent& former : PromotionStore::formerStudents()) {
            const StudentRecord& pupil = former.student;
            EXPECT_EQ(pupil.id, std::optional<qint64>(m_ids[pupil.no])) << "former pupil " << pupil.no;
            EXPECT_EQ(former.promotion_id, promoted ? latest->id : -1) << "former pupil " << pupil.no;
            EXPECT_TRUE(found.emplace(pupil.no, Place{pupil.class_name, pupil.stream, true}).second)
                << "pupil " << pupil.no << " is both a pupil and a former pupil";
        }
        // (A leaver keeps the class and stream it left from.)
        const std::map<qint64, Place>& expected = promoted ? m_after : m_before;
        EXPECT_EQ(found.size(), expected.size());
        for (const auto& entry : expected)
            EXPECT_EQ(found[entry.first], entry.second)
                << "pupil " << entry.first << (promoted ? " after the promotion" : " with no promotion in force");

        // Every promotion made has all of its moves, and no move is without its promotion.
        for (const Row& row : db.query(QStringLiteral(
                 "SELECT p.id AS id, (SELECT COUNT(*) FROM promotion_moves m WHERE m.promotion_id = p.id) AS moves "
                 "FROM promotions p")))
            EXPECT_EQ(row.value(QStringLiteral("moves")).toLongLong(), m_movesPerPromotion)
                << "promotion " << row.value(QStringLiteral("id")).toLongLong();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM promotion_moves WHERE promotion_id NOT IN "
                                           "(SELECT id FROM promotions)"))
                      .toLongLong(),
                  0);
        if (promoted) {
            EXPECT_EQ(PromotionStore::fingerprint(), latest->fingerprint) << "the promoted state is not as recorded";
        }
        return promoted;
    }
};

TEST_P(PromotionCrashTest, aPromotionOrUndoKilledAtAnyMomentIsWholeOrAbsent)
{
    const unsigned seed = crashSeed();
    std::printf("promotion crash test, run %d: %d rounds, seed %u (KALVO_CRASH_SEED=%u repeats them)\n", GetParam(),
                kRounds, seed, seed);
    std::mt19937 random(seed);
    int promotions = 0;
    int undos = 0;
    int foundPromoted = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Up to two promotions and their undos, then up to about the time of one.
        const KillMoment moment = drawMoment(random, 4, 100);
        const QByteArray output = runAndKill({QStringLiteral("--promote"), m_db.directory()}, moment);
        ASSERT_FALSE(HasFailure());
        const int promotedNow = int(output.count("promoted "));
        const int undoneNow = int(output.count("undone "));
        promotions += promotedNow;
        undos += undoneNow;
        const bool promoted = checkFile();
        foundPromoted += promoted;
        RecordsFile::close();
        std::printf("round %2d: killed %d lines and %3d ms after ready, %d promotions and %d undos committed; "
                    "found %s%s\n",
                    round, moment.lines, moment.ms, promotedNow, undoneNow, promoted ? "promoted" : "not promoted",
                    HasFailure() ? " -- FAILED" : "");
        std::fflush(stdout);
        if (HasFailure())
            break;
    }
    std::printf("promotion crash test: %d promotions and %d undos committed over %d kills, %d found promoted\n",
                promotions, undos, kRounds, foundPromoted);
    // Kills that all came before the first promotion would check nothing.
    EXPECT_GT(promotions, kRounds / 8);
    EXPECT_GT(undos, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, PromotionCrashTest, ::testing::Range(1, 5),
                         [](const auto& info) { return "run" + std::to_string(info.param); });

// Two classes of 150 pupils and 8 subjects, so that a close or a reopening takes long
// enough to be killed inside; every pupil has marks, some a typed remark.
class ReopenCrashTest : public ::testing::Test {
protected:
    static constexpr int kRounds = 30;
    static constexpr int kPupilsPerClass = 150;
    static constexpr int kSubjects = 8;
    TempDatabase m_db;
    QString m_open;    // the file with the exam current
    QString m_closed;  // the file with the exam closed

    void SetUp() override
    {
        TestSchool school;
        const QString names[2] = {QStringLiteral("Std 5"), QStringLiteral("Std 6")};
        for (int c = 0; c < 2; ++c) {
            const qint64 classId = school.addClass(names[c], {QStringLiteral("A")}, std::vector<double>(kSubjects, 50));
            std::vector<PupilMarks> rows;
            std::vector<StudentRemark> remarks;
            for (int i = 1; i <= kPupilsPerClass; ++i) {
                const qint64 no = c * kPupilsPerClass + i;
                const qint64 id = *school.addPupil(no, QStringLiteral("Pupil"), QString::number(no), names[c]).id;
                QStringList marks;
                for (int subject = 0; subject < kSubjects; ++subject)
                    marks << CrashMarks::text(no, no, subject);
                rows.push_back({id, marks});
                if (no % 5 == 0)
                    remarks.push_back({id, QStringLiteral("Remark of %1").arg(no), std::nullopt});
            }
            MarksService::saveClassMarks(classId, rows);
            RemarkService::saveTyped(remarks);
        }
        m_open = state();
        ExamService::closeAll();
        m_closed = state();
        ExamService::reopenExam(*ExamService::latestClosedExam(), true);
        EXPECT_EQ(state(), m_open) << "a reopening in the test itself does not give back the exam";
        RecordsFile::close();
    }

    // Every row that tells the two states apart, without the ids and times that differ
    // from one close to the next: the classes' exams, the pupils' results, marks and
    // typed remarks, and each closed exam with its subjects, results and marks.
    static QString state()
    {
        SqliteConnection& db = RecordsFile::connection();
        QStringList lines;
        const auto add = [&db, &lines](const char* sql) {
            for (const Row& row : db.query(QString::fromLatin1(sql))) {
                QStringList values;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    values << it.key() + QLatin1Char('=') + it.value().toString();
                lines << values.join(QLatin1Char(','));
            }
        };
        add("SELECT name, exam_title, exam_year, exam_term, closing_date, opening_date FROM classes ORDER BY id");
        add("SELECT no, class_name, total, average, overall_grade, overall_position FROM students ORDER BY no");
        add("SELECT st.no, s.name, sm.marks, sm.grade, sm.position FROM student_marks sm JOIN students st"
            " ON st.id = sm.student_id JOIN subjects s ON s.id = sm.subject_id ORDER BY st.no, s.class_id, "
            "s.order_index");
        add("SELECT st.no, r.class_teacher, r.head_teacher FROM student_remarks r JOIN students st"
            " ON st.id = r.student_id ORDER BY st.no");
        add("SELECT class_name, title, year, term, heading, class_size, class_exam_title, class_exam_year, reopenable"
            " FROM exams ORDER BY class_id");
        add("SELECT e.class_name, s.name, s.max_marks, s.order_index FROM exam_subjects s JOIN exams e"
            " ON e.id = s.exam_id ORDER BY e.class_id, s.order_index");
        add("SELECT e.class_name, r.no, r.total, r.average, r.overall_grade, r.overall_position,"
            " r.class_teacher_remark, r.class_teacher_typed, r.head_teacher_typed FROM exam_results r JOIN exams e"
            " ON e.id = r.exam_id ORDER BY e.class_id, r.no");
        add("SELECT e.class_name, r.no, s.order_index, m.marks, m.grade, m.position FROM exam_marks m"
            " JOIN exams e ON e.id = m.exam_id JOIN exam_results r ON r.exam_id = m.exam_id"
            " AND r.student_id = m.student_id JOIN exam_subjects s ON s.id = m.exam_subject_id"
            " ORDER BY e.class_id, r.no, s.order_index");
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(ReopenCrashTest, ACloseOrReopeningKilledAtAnyMomentLeavesTheExamWhollyOpenOrWhollyClosed)
{
    const unsigned seed = crashSeed();
    std::printf("reopen crash test: %d rounds, seed %u (KALVO_CRASH_SEED=%u repeats them)\n", kRounds, seed, seed);
    std::mt19937 random(seed);
    int reopenings = 0;
    int closes = 0;
    int killedInside = 0;
    int killedInReopening = 0;
    // What the file must be after a kill: the state of the last operation reported
    // done, or (when another was begun and not reported) that one's too.
    bool lastOpen = true;
    for (int round = 1; round <= kRounds; ++round) {
        // Up to three closes or reopenings (two lines each), then up to about the time of one.
        const KillMoment moment = drawMoment(random, 6, 60);
        const QByteArray output = runAndKill({QStringLiteral("--reopen"), m_db.directory()}, moment);
        ASSERT_FALSE(HasFailure());
        bool begun = false;
        bool reopening = false;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("closing") || line.startsWith("reopening")) {
                begun = true;
                reopening = line.startsWith("reopening");
            } else if (line.startsWith("closed ")) {
                begun = false;
                lastOpen = false;
                ++closes;
            } else if (line.startsWith("reopened ")) {
                begun = false;
                lastOpen = true;
                ++reopenings;
            }
        }
        killedInside += begun;
        killedInReopening += begun && reopening;
        {
            SqliteConnection& db = RecordsFile::connection();
            const auto integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
            ASSERT_EQ(integrity.size(), 1u);
            EXPECT_EQ(integrity.front().value(QStringLiteral("integrity_check")).toString(), QStringLiteral("ok"));
        }
        const QString found = state();
        const bool open = found == m_open;
        const bool closed = found == m_closed;
        EXPECT_TRUE(open || closed) << "round " << round << ": the file is neither wholly open nor wholly closed";
        if (!begun) {
            EXPECT_EQ(open, lastOpen) << "round " << round << ": an operation reported done was lost";
        }
        lastOpen = open;
        RecordsFile::close();
        std::printf("round %2d: killed %d lines and %3d ms after ready%s; found the exam %s%s\n", round, moment.lines,
                    moment.ms, begun ? (reopening ? " inside a reopening" : " inside a close") : "",
                    open     ? "open"
                    : closed ? "closed"
                             : "HALF-DONE",
                    HasFailure() ? " -- FAILED" : "");
        std::fflush(stdout);
        if (HasFailure())
            break;
    }
    std::printf("reopen crash test: %d closes and %d reopenings committed over %d kills, %d inside one (%d inside a "
                "reopening)\n",
                closes, reopenings, kRounds, killedInside, killedInReopening);
    // Kills that all came before the first reopening, or none inside one, would check little.
    EXPECT_GT(reopenings, 0);
    EXPECT_GT(killedInside, kRounds / 4);
    EXPECT_GT(killedInReopening, 0);
}

}  // namespace
