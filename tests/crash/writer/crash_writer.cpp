// Saves marks for every pupil of the test school, sweep after sweep, through the
// program's own save (MarksService) and class moves (StudentService), until it is
// killed. Used by tests/crash: after each SIGKILL the test checks what the file holds.
//
//   kalvo_crash_writer DATABASES-FOLDER FIRST-SWEEP FIRST-PUPIL
//
// The first sweep starts at the pupil numbered FIRST-PUPIL (or the next one there is),
// so that short rounds still reach every pupil over many rounds.
// Prints "ready" once it has opened the file and read the school, so that the test
// times its kill from there and not from the start of a process that may start
// slowly; then "begin NO SWEEP" before a pupil's save, "moved NO" after a class move has
// been committed and "saved NO SWEEP" after the marks were committed, one line at a
// time, so the test knows which saves the file must hold. After the save of every
// twentieth pupil it closes every class's exam at once (ExamService::closeAll), saying
// "closing SWEEP" before and "closed SWEEP EXAMS" (the exams made) once committed.
//
//   kalvo_crash_writer --promote DATABASES-FOLDER
//
// Promotes the school by CrashMarks' promotion rules (PromotionService) and undoes it,
// again and again, printing "ready" once the file is open, then "promoted ID" and
// "undone ID" after each commit.
//
//   kalvo_crash_writer --reopen DATABASES-FOLDER
//
// Closes every class's exam at once and reopens it for every class closed with it
// (ExamService), again and again: prints "ready" once the records are open, then
// "closing" and "closed ID" around each close, "reopening ID" and "reopened ID"
// around each reopening. It starts with whichever the file needs: a reopening when
// an exam is closed, else a close.
#include "crash_marks.h"

#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "models/school_subject.h"
#include "models/student_record.h"
#include "pupils/student_service.h"
#include "school/promotion_service.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <QMap>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

StudentRecord freshRecord(qint64 id)
{
    // A moved pupil is read again first, as the registration form reads it, so the
    // row written back carries the totals of the last save.
    const auto rows = RecordsFile::connection().query(QStringLiteral("SELECT * FROM students WHERE id = ?"), {id});
    return StudentRecord::fromMap(rows.at(0));
}

void say(const char* format, qint64 a = 0, qint64 b = 0)
{
    std::printf(format, a, b);
    std::fflush(stdout);
}

// Promotes and undoes until killed.
int promoteForever(const QString& folder)
{
    RecordsFile::setDatabasesDirectory(folder);
    RecordsFile::connection();
    say("ready\n");
    // The last writer may have been killed while its promotion was in force: every
    // round starts from the school as it was before any promotion.
    if (PromotionService::undoCheck().allowed) {
        PromotionService::undo();
        say("undone %lld\n", 0);
    }
    for (;;) {
        PromotionPlan plan = PromotionService::buildPlan();
        for (size_t c = 0; c < plan.classes().size(); ++c) {
            for (size_t p = 0; p < plan.classes()[c].pupils.size(); ++p) {
                const qint64 no = plan.classes()[c].pupils[p].no;
                if (CrashMarks::keptBack(no))
                    plan.setFate(c, p, PromotionPlan::Fate::KeptBack);
                else if (CrashMarks::leavesSchool(no))
                    plan.setFate(c, p, PromotionPlan::Fate::Leaves);
                if (plan.needsStreamChoice(c, p))
                    plan.chooseStream(c, p, plan.targetStreams(c).last());
            }
        }
        const qint64 id = PromotionService::promote(plan).promotionId;
        say("promoted %lld\n", id);
        PromotionService::undo();
        say("undone %lld\n", id);
    }
}

// Closes and reopens until killed.
int reopenForever(const QString& folder)
{
    RecordsFile::setDatabasesDirectory(folder);
    StructureStore::classes();
    say("ready\n", 0);
    for (;;) {
        if (const std::optional<qint64> latest = ExamService::latestClosedExam()) {
            say("reopening %lld\n", *latest);
            ExamService::reopenExam(*latest, true);
            say("reopened %lld\n", *latest);
        } else {
            say("closing\n", 0);
            const ExamService::Outcome outcome = ExamService::closeAll();
            say("closed %lld\n", outcome.closed.empty() ? 0 : outcome.closed.front().examId);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && (QByteArray(argv[1]) == "--promote" || QByteArray(argv[1]) == "--reopen")) {
        try {
            const QString folder = QString::fromLocal8Bit(argv[2]);
            return QByteArray(argv[1]) == "--promote" ? promoteForever(folder) : reopenForever(folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kalvo_crash_writer: %s\n", error.what());
            return 1;
        }
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: kalvo_crash_writer DATABASES-FOLDER FIRST-SWEEP FIRST-PUPIL\n");
        return 2;
    }
    try {
        RecordsFile::setDatabasesDirectory(QString::fromLocal8Bit(argv[1]));
        QMap<QString, std::vector<SchoolSubject>> subjects;
        QStringList classNames;
        for (const SchoolClass& schoolClass : StructureStore::classes()) {
            subjects[schoolClass.name] = StructureStore::subjects(*schoolClass.id);
            classNames << schoolClass.name;
        }
        if (classNames.size() != 2) {
            std::fprintf(stderr, "the test school must have two classes\n");
            return 2;
        }
        std::vector<StudentRecord> pupils = PupilStore::all();
        const qint64 firstPupil = QByteArray(argv[3]).toLongLong();
        size_t start = 0;
        while (start < pupils.size() && pupils[start].no < firstPupil)
            ++start;
        say("ready\n");
        for (qint64 sweep = QByteArray(argv[2]).toLongLong();; ++sweep) {
            for (; start < pupils.size(); ++start) {
                StudentRecord& pupil = pupils[start];
                say("begin %lld %lld\n", pupil.no, sweep);
                if (CrashMarks::movesBeforeSave(sweep, pupil.no)) {
                    pupil = freshRecord(*pupil.id);
                    pupil.class_name = classNames.at(pupil.class_name == classNames.at(0) ? 1 : 0);
                    StudentService::updateStudent(pupil);
                    say("moved %lld\n", pupil.no);
                }
                QStringList texts;
                for (int subject = 0; subject < CrashMarks::kSubjects; ++subject)
                    texts << CrashMarks::text(sweep, pupil.no, subject);
                MarksService::saveStudentMarks(pupil, subjects.value(pupil.class_name), texts);
                say("saved %lld %lld\n", pupil.no, sweep);
                if (pupil.no % 20 == 0) {
                    say("closing %lld\n", sweep);
                    const ExamService::Outcome outcome = ExamService::closeAll();
                    say("closed %lld %lld\n", sweep, qint64(outcome.closed.size()));
                }
            }
            start = 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kalvo_crash_writer: %s\n", error.what());
        return 1;
    }
}
