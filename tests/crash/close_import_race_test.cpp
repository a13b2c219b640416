// A marks import and a close of every class's exam, run at once by two processes,
// round after round: a class of 200 pupils with 10 subjects has marks and remarks in
// its current exam, a file of other marks and remarks for every pupil is checked, and
// the exam is closed while the file waits to be written. Each round, either the import
// committed first and landed whole in the exam it was checked against (which the close
// then froze with the file's marks and remarks, and the import named), or it is refused
// with the reason and nothing of the file is in either exam (the closed exam froze the
// marks and remarks it had). Never does a mark or a remark land in the next exam.
//
// The importer and the closer (records_worker) each print a line when they are one
// step from writing and then wait for the test's word, so the rounds need no guessed
// delay: most rounds release both at once and let them race; some release the close
// first and wait for it (the import must then be refused), some the import first (it
// must then be frozen). A few rounds run kalvo-admin import-marks and close-exam --all
// started together, as a school's computer would, with the check of the file itself in
// the race: there the marks must be wholly in the exam the import named, or nowhere.
//
// The rounds use a random seed, printed first; KALVO_CRASH_SEED=N repeats a run. The
// 36 rounds are three runs of twelve, each on a records file of its own, so that CTest
// runs them side by side.
#include "temp_database.h"
#include "test_school.h"

#include "calendar/exam_texts.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "remarks/remark_service.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

namespace {

const QString kClass = QStringLiteral("Class 05");
constexpr int kRacePupils = 200;
constexpr int kRaceSubjects = 10;
constexpr int kRaceRounds = 12;  // in each run

// The marks of the two sides never overlap: the exam's own are 0 to 20, the file's 25 to 50.
int examMark(int round, int no, int subject) { return (round + no + subject) % 21; }
int fileMark(int round, int no, int subject) { return 25 + (round + 3 * no + subject) % 26; }
QString examRemark(int round) { return QStringLiteral("Worked steadily in round %1.").arg(round); }
QString fileRemark(int round) { return QStringLiteral("Came in from the file in round %1.").arg(round); }

enum class Mode { Race, CloseFirst, ImportFirst, AdminRace };

const char* modeName(Mode mode)
{
    switch (mode) {
    case Mode::Race:
        return "race";
    case Mode::CloseFirst:
        return "close first";
    case Mode::ImportFirst:
        return "import first";
    case Mode::AdminRace:
        return "kalvo-admin race";
    }
    return "";
}

unsigned raceSeed()
{
    return qEnvironmentVariableIsSet("KALVO_CRASH_SEED") ? unsigned(qEnvironmentVariableIntValue("KALVO_CRASH_SEED"))
                                                         : std::random_device{}();
}

// A process of the round, read line by line.
struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray output;

    void start(const QString& program, const QStringList& arguments)
    {
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(30000)) << program.toStdString();
    }
    // Waits (generously) until the process has printed this whole line.
    bool waitForLine(const QByteArray& line)
    {
        QDeadlineTimer deadline(120000);
        while (!output.split('\n').contains(line)) {
            if (deadline.hasExpired() || process->state() == QProcess::NotRunning)
                return false;
            process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            output += process->readAllStandardOutput();
        }
        return true;
    }
    // The word to write: sent into the pipe at once (QProcess otherwise holds it until
    // its own event loop runs, which would let the other process always go first).
    void go()
    {
        process->write("go\n");
        EXPECT_TRUE(process->waitForBytesWritten(30000));
    }
    // Waits for the end; the last line it printed.
    QString finish()
    {
        EXPECT_TRUE(process->waitForFinished(120000));
        output += process->readAllStandardOutput();
        const QList<QByteArray> lines = output.trimmed().split('\n');
        return QString::fromUtf8(lines.last());
    }
    QString errors() { return QString::fromUtf8(process->readAllStandardError()); }
};

class CloseImportRace : public ::testing::TestWithParam<int> {
protected:
    TempDatabase m_db;
    QTemporaryDir m_files;
    qint64 m_classId = 0;
    std::vector<StudentRecord> m_pupils;
    std::vector<SchoolSubject> m_subjects;

    void SetUp() override
    {
        TestSchool school;
        QStringList names;
        for (int s = 1; s <= kRaceSubjects; ++s)
            names << QStringLiteral("Subject %1").arg(s);
        std::vector<TestPupil> pupils;
        for (int no = 1; no <= kRacePupils; ++no)
            pupils.emplace_back(QStringLiteral("Pupil"), QString::number(no));
        const BuiltClass built =
            school.build(TestClass(kClass)
                             .withExam(QStringLiteral("OPENER EXAMINATION"), QStringLiteral("2026"), 1)
                             .withSubjects(names)
                             .withPupils(pupils));
        m_classId = built.id;
        m_subjects = school.subjects(m_classId);
        for (const qint64 id : built.pupils)
            m_pupils.push_back(TestSchool::pupil(id));
        // A second class with marks of its own, closed alongside every round.
        const qint64 other = school.addClass(QStringLiteral("Class 06"), {QStringLiteral("A")}, {50, 50});
        school.addPupil(kRacePupils + 1, QStringLiteral("Other"), QStringLiteral("One"), QStringLiteral("Class 06"));
        m_otherClass = other;
    }

    // The class's current exam gets its own marks and remarks; the file for the round
    // holds other marks and remarks for every pupil. Returns the file.
    QString prepareRound(int round)
    {
        std::vector<PupilMarks> rows;
        std::vector<StudentRemark> remarks;
        for (const StudentRecord& pupil : m_pupils) {
            QStringList texts;
            for (int s = 0; s < kRaceSubjects; ++s)
                texts << QString::number(examMark(round, int(pupil.no), s));
            rows.push_back({*pupil.id, texts});
            remarks.push_back({*pupil.id, examRemark(round), std::nullopt});
        }
        MarksService::saveClassMarks(m_classId, rows);
        RemarkService::saveTyped(remarks);
        const StudentRecord other = PupilStore::inClass(QStringLiteral("Class 06")).front();
        MarksService::saveStudentMarks(other, StructureStore::subjects(m_otherClass), {"30", "31"});

        QByteArray csv = "No";
        for (const SchoolSubject& subject : m_subjects)
            csv += ',' + subject.name.toUtf8();
        csv += ",Class Teacher Remark\n";
        for (const StudentRecord& pupil : m_pupils) {
            csv += QByteArray::number(pupil.no);
            for (int s = 0; s < kRaceSubjects; ++s)
                csv += ',' + QByteArray::number(fileMark(round, int(pupil.no), s));
            csv += ',' + fileRemark(round).toUtf8() + '\n';
        }
        const QString path = m_files.filePath(QStringLiteral("round-%1.csv").arg(round));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        return path;
    }

    // Whose marks and remarks an exam's rows are: every one the file's, every one the
    // exam's own, or a mix (a failure, named).
    enum class Side { File, Exam, None, Mixed };
    static const char* sideName(Side side)
    {
        return side == Side::File   ? "the file's"
               : side == Side::Exam ? "the exam's own"
               : side == Side::None ? "none"
                                    : "a mix";
    }
    static Side sideOf(int fileCount, int examCount, int expected)
    {
        if (fileCount == expected && examCount == 0)
            return Side::File;
        if (examCount == expected && fileCount == 0)
            return Side::Exam;
        if (fileCount == 0 && examCount == 0)
            return Side::None;
        return Side::Mixed;
    }
    // The closed exam's frozen marks and remarks of the class's pupils.
    Side frozenSide(qint64 examId, int round)
    {
        std::map<qint64, int> subjectPlace;  // exam_subjects id -> 0-based place
        const std::vector<SchoolSubject> subjects = ExamStore::subjects(examId);
        for (size_t i = 0; i < subjects.size(); ++i)
            subjectPlace[*subjects[i].id] = int(i);
        std::map<qint64, qint64> numberOf;
        for (const StudentRecord& pupil : m_pupils)
            numberOf[*pupil.id] = pupil.no;
        int file = 0;
        int exam = 0;
        for (const StudentMark& mark : ExamStore::marks(examId)) {
            const int no = int(numberOf.at(mark.student_id));
            const int place = subjectPlace.at(mark.subject_id);
            file += mark.marks == fileMark(round, no, place);
            exam += mark.marks == examMark(round, no, place);
        }
        for (const auto& [id, printed] : ExamStore::remarks(examId)) {
            file += printed.class_teacher == fileRemark(round);
            exam += printed.class_teacher == examRemark(round);
        }
        return sideOf(file, exam, kRacePupils * (kRaceSubjects + 1));
    }
    // The class's current exam: the file's marks and remarks, or nothing at all.
    Side currentSide(int round)
    {
        int file = 0;
        int exam = 0;
        std::map<qint64, qint64> numberOf;
        for (const StudentRecord& pupil : m_pupils)
            numberOf[*pupil.id] = pupil.no;
        std::map<qint64, int> place;
        for (size_t i = 0; i < m_subjects.size(); ++i)
            place[*m_subjects[i].id] = int(i);
        const std::vector<StudentMark> marks = MarksStore::classMarks(m_classId);
        for (const StudentMark& mark : marks) {
            const int no = int(numberOf.at(mark.student_id));
            file += mark.marks == fileMark(round, no, place.at(mark.subject_id));
            exam += mark.marks == examMark(round, no, place.at(mark.subject_id));
        }
        const std::map<qint64, StudentRemark> typed = RemarkService::typedOfClass(kClass);
        for (const auto& [id, remark] : typed) {
            file += remark.class_teacher == fileRemark(round);
            exam += remark.class_teacher == examRemark(round);
        }
        if (marks.empty() && typed.empty())
            return Side::None;
        return sideOf(file, exam, kRacePupils * (kRaceSubjects + 1)) == Side::File ? Side::File : Side::Mixed;
    }

    qint64 m_otherClass = 0;
};

TEST_P(CloseImportRace, EachRoundTheImportLandsWhollyInItsOwnExamOrNowhere)
{
    const unsigned seed = raceSeed();
    std::printf("close/import race, run %d: %d rounds, seed %u (KALVO_CRASH_SEED=%u repeats them)\n", GetParam(),
                kRaceRounds, seed, seed);
    std::mt19937 random(seed);
    std::discrete_distribution<int> modes({24, 4, 4, 4});  // race, close first, import first, kalvo-admin race
    std::map<QString, int> outcomes;

    for (int round = 1; round <= kRaceRounds; ++round) {
        const Mode mode = Mode(modes(random));
        const QString file = prepareRound(round);
        const qint64 latestBefore = ExamStore::latestExamId(m_classId);
        const std::optional<SchoolClass> checkedClass = StructureStore::classWithId(m_classId);
        const QString checkedExam = ExamTexts::heading(&*checkedClass, std::nullopt);
        RecordsFile::close();  // the processes have the file to themselves

        Child importer;
        Child closer;
        QString importLine;
        QString closeLine;
        if (mode == Mode::AdminRace) {
            const QStringList folder{QStringLiteral("--databases"), m_db.directory()};
            importer.start(QStringLiteral(KALVO_ADMIN_PATH),
                           QStringList{"import-marks", file, "--class", kClass} + folder);
            closer.start(QStringLiteral(KALVO_ADMIN_PATH), QStringList{"close-exam", "--all"} + folder);
            importLine = importer.finish().trimmed();
            closeLine = closer.finish();
            if (importer.process->exitCode() != 0) {
                // kalvo-admin says why on its error output.
                importLine = importer.errors().trimmed();
            }
        } else {
            importer.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH), {"import-marks", m_db.directory(), kClass, file});
            ASSERT_TRUE(importer.waitForLine("checked")) << importer.errors().toStdString();
            closer.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH), {"close-all", m_db.directory()});
            ASSERT_TRUE(closer.waitForLine("ready")) << closer.errors().toStdString();
            if (mode == Mode::CloseFirst) {
                closer.go();
                closeLine = closer.finish();
                importer.go();
                importLine = importer.finish();
            } else if (mode == Mode::ImportFirst) {
                importer.go();
                importLine = importer.finish();
                closer.go();
                closeLine = closer.finish();
            } else {
                // Both released together, in either order.
                if (round % 2) {
                    importer.go();
                    closer.go();
                } else {
                    closer.go();
                    importer.go();
                }
                importLine = importer.finish();
                closeLine = closer.finish();
            }
        }
        const std::string where = "round " + std::to_string(round) + " (" + modeName(mode) + ")";
        ASSERT_EQ(closer.process->exitCode(), 0) << where << ": " << closer.errors().toStdString();
        if (mode == Mode::AdminRace) {
            EXPECT_TRUE(closer.output.contains("closed the exam of Class 05 (exam "))
                << where << ": " << closer.output.toStdString();
        } else {
            EXPECT_EQ(closeLine, QStringLiteral("closed 2")) << where;
        }

        const std::vector<ClosedExam> exams = ExamStore::examsOfClass(m_classId);
        ASSERT_EQ(exams.size(), size_t(round)) << where << ": one exam per close";
        const ClosedExam& closed = exams.front();
        ASSERT_GT(closed.id, latestBefore);
        EXPECT_EQ(ExamTexts::heading(closed), checkedExam) << where;
        const std::optional<SchoolClass> nextClass = StructureStore::classWithId(m_classId);
        const QString nextExam = ExamTexts::heading(&*nextClass, std::nullopt);
        const Side frozen = frozenSide(closed.id, round);
        const Side current = currentSide(round);

        // What the import said, and where its marks must then be.
        QString outcome;
        const QString savedInto = QStringLiteral("saved %1 into ").arg(kRacePupils);
        const QString adminSavedInto =
            QStringLiteral("saved the marks of %1 pupils of %2 into ").arg(kRacePupils).arg(kClass);
        QString into;
        if (importLine.startsWith(savedInto))
            into = importLine.mid(savedInto.size());
        else if (importLine.startsWith(adminSavedInto))
            into = importLine.mid(adminSavedInto.size());
        const QString refusal = QStringLiteral("%1's exam \"%2\" was closed meanwhile, after the file was checked, so "
                                               "nothing was imported: its marks would have gone into the next exam. "
                                               "Check the file again if it is meant for the current exam, \"%3\".")
                                    .arg(kClass, checkedExam, nextExam);
        if (into == checkedExam) {
            outcome = QStringLiteral("imported, then frozen");
            EXPECT_EQ(frozen, Side::File) << where << ": the closed exam holds " << sideName(frozen) << " marks";
            EXPECT_EQ(current, Side::None) << where << ": the next exam holds " << sideName(current) << " marks";
        } else if (mode == Mode::AdminRace && into == nextExam) {
            // The whole check came after the close: the file went into the exam then current.
            outcome = QStringLiteral("checked after the close, imported into the next exam");
            EXPECT_EQ(frozen, Side::Exam) << where << ": the closed exam holds " << sideName(frozen) << " marks";
            EXPECT_EQ(current, Side::File) << where << ": the next exam holds " << sideName(current) << " marks";
        } else if (importLine == QStringLiteral("refused ") + refusal ||
                   importLine == QStringLiteral("kalvo-admin import-marks: ") + refusal) {
            outcome = QStringLiteral("refused");
            EXPECT_EQ(frozen, Side::Exam) << where << ": the closed exam holds " << sideName(frozen) << " marks";
            EXPECT_EQ(current, Side::None) << where << ": the next exam holds " << sideName(current) << " marks";
        } else {
            ADD_FAILURE() << where << ": the import said \"" << importLine.toStdString() << "\" "
                          << importer.errors().toStdString() << "; the closed exam holds " << sideName(frozen)
                          << " marks, the next exam " << sideName(current);
        }
        if (mode == Mode::CloseFirst) {
            EXPECT_EQ(outcome, QStringLiteral("refused")) << where;
        }
        if (mode == Mode::ImportFirst) {
            EXPECT_EQ(outcome, QStringLiteral("imported, then frozen")) << where;
        }
        ++outcomes[QString::fromLatin1(modeName(mode)) + QStringLiteral(": ") + outcome];
        std::printf("round %2d, %s: %s; closed exam %lld holds %s marks, the next exam %s%s\n", round, modeName(mode),
                    qPrintable(outcome), qlonglong(closed.id), sideName(frozen), sideName(current),
                    HasFailure() ? " -- FAILED" : "");
        std::fflush(stdout);
        if (HasFailure())
            break;
    }
    for (const auto& [what, count] : outcomes)
        std::printf("close/import race: %s %d\n", qPrintable(what), count);
}

INSTANTIATE_TEST_SUITE_P(Runs, CloseImportRace, ::testing::Range(1, 4),
                         [](const auto& info) { return "run" + std::to_string(info.param); });

}  // namespace
