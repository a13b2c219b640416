// A second process working on a records file, for the tests that need one: CI runs
// as root, so the cases about another user's rights run this worker as `nobody`, and
// the concurrency test has it save marks while the test process takes backups.
//
//   records_worker save-marks DIR ROUNDS [STOP_FILE]
//       saves the marks of every pupil of the first class, round after round, each
//       round giving all subjects of a pupil one value, until ROUNDS rounds or until
//       STOP_FILE exists; prints "ready" after the first save and "saved N" at the
//       end. Exit 1 at the first failed save, with its message on stderr, or when
//       there was no pupil to save.
//   records_worker restore DIR FILE
//       restores FILE over the records in DIR; prints "restored" or the reason.
//   records_worker die-in-save DIR
//       begins a save in the records in DIR that changes every pupil and adds many
//       more, lets SQLite write part of it into the file (a small page cache spills
//       to the file once the journal holds the old pages), prints "dying" and kills
//       itself with SIGKILL before the commit: the file is left with a hot journal,
//       as after a power cut in the middle of a save.
//   records_worker import-marks DIR CLASS FILE
//       checks FILE as marks of the class named CLASS (MarksImport), prints "checked",
//       then waits for a line on standard input before it writes; prints "saved N into
//       HEADING" (exit 0), or "refused " and the reason when the class's exam closed
//       since the check (exit 3). Ends without writing when standard input closes.
//   records_worker close-all DIR
//       opens the records, prints "ready", waits for a line on standard input, closes
//       every class's exam (ExamService::closeAll) and prints "closed N", the classes
//       closed. Ends without closing when standard input closes.
//   records_worker hold-close DIR
//       closes every class's exam in the records in DIR (ExamService::closeAll) inside
//       a transaction it never commits, writes the changed pages into the file as a
//       long close does once its cache fills, prints "ready" and waits to be killed:
//       a SIGKILL then leaves the file with a hot journal, as a close killed half-way.
//   records_worker first-password DIR PASSWORD
//       opens the records in DIR, prints "ready" and waits for a line on its standard
//       input; then offers PASSWORD as the first app password of a new installation,
//       as the login screen does, and prints "set" or "refused: " and the reason.
#include "access/login_service.h"
#include "backup/backup_service.h"
#include "calendar/exam_closed_meanwhile.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <exception>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int saveMarks(const QString& folder, int rounds, const QString& stopFile)
{
    RecordsFile::setDatabasesDirectory(folder);
    int saved = 0;
    try {
        const SchoolClass schoolClass = StructureStore::classes().front();
        const auto subjects = StructureStore::subjects(schoolClass.id.value());
        std::vector<StudentRecord> pupils;
        for (const StudentRecord& pupil : PupilStore::all()) {
            if (pupil.class_name == schoolClass.name)
                pupils.push_back(pupil);
        }
        for (int round = 0; round < rounds; ++round) {
            if (!stopFile.isEmpty() && QFileInfo::exists(stopFile))
                break;
            for (const StudentRecord& pupil : pupils) {
                const QString mark = QString::number((round * 7 + int(pupil.no)) % 51);
                MarksService::saveStudentMarks(pupil, subjects, QStringList(qsizetype(subjects.size()), mark));
                if (++saved == 1) {
                    std::puts("ready");
                    std::fflush(stdout);
                }
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save %d failed: %s\n", saved + 1, error.what());
        std::printf("saved %d\n", saved);
        return 1;
    }
    std::printf("saved %d\n", saved);
    if (saved == 0) {
        std::fputs("no pupil to save\n", stderr);
        return 1;
    }
    return 0;
}

int restore(const QString& folder, const QString& file)
{
    RecordsFile::setDatabasesDirectory(folder);
    QString failure;
    if (!BackupService::restoreFromBackup(file, &failure)) {
        std::printf("%s\n", qPrintable(failure));
        return 1;
    }
    std::puts("restored");
    return 0;
}

int dieInSave(const QString& folder)
{
    RecordsFile::setDatabasesDirectory(folder);
    try {
        SqliteConnection db(RecordsFile::databasePath());
        db.exec(QStringLiteral("PRAGMA cache_size = 8"));
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        db.execute(QStringLiteral("UPDATE students SET name = 'Never Committed', total = 0, average = 0"));
        db.execute(QStringLiteral("UPDATE student_marks SET marks = 0, grade = 'E'"));
        for (int no = 0; no < 2000; ++no)
            db.execute(QStringLiteral("INSERT INTO students (no, name, class_name) VALUES (?, ?, 'Standard VII')"),
                       {10000 + no, QStringLiteral("Half Saved %1 ").arg(no).repeated(8)});
        std::puts("dying");
        std::fflush(stdout);
        std::raise(SIGKILL);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}

// Waits for the test's go-ahead: a line on standard input. False when it closed instead.
bool waitForGo()
{
    char line[16];
    return std::fgets(line, sizeof line, stdin) != nullptr;
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int importMarks(const QString& folder, const QString& className, const QString& file)
{
    RecordsFile::setDatabasesDirectory(folder);
    try {
        const std::optional<qint64> classId = StructureStore::firstClassNamed(className);
        if (!classId) {
            std::fprintf(stderr, "no class named %s\n", qPrintable(className));
            return 1;
        }
        const MarksImport import(CsvFile::readFile(file), *classId);
        if (!import.check().clean()) {
            std::fprintf(stderr, "%s\n", qPrintable(import.check().problemTexts().join(QLatin1Char('\n'))));
            return 1;
        }
        say(QStringLiteral("checked"));
        if (!waitForGo())
            return 1;
        QString heading;
        const int saved = import.apply(&heading);
        say(QStringLiteral("saved %1 into %2").arg(saved).arg(heading));
        return 0;
    } catch (const ExamClosedMeanwhile& refusal) {
        say(QStringLiteral("refused ") + refusal.message());
        return 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

int closeAll(const QString& folder)
{
    RecordsFile::setDatabasesDirectory(folder);
    try {
        StructureStore::classes();  // the file opened and brought up to date before "ready"
        say(QStringLiteral("ready"));
        if (!waitForGo())
            return 1;
        const ExamService::Outcome outcome = ExamService::closeAll();
        say(QStringLiteral("closed %1").arg(outcome.closed.size()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

int holdClose(const QString& folder)
{
    RecordsFile::setDatabasesDirectory(folder);
    try {
        SqliteConnection& db = RecordsFile::connection();
        Transaction never(db);
        const ExamService::Outcome outcome = ExamService::closeAll();
        if (outcome.closed.empty()) {
            std::fputs("no class had marks to close\n", stderr);
            return 1;
        }
        if (sqlite3_db_cacheflush(db.handle()) != SQLITE_OK) {
            std::fprintf(stderr, "cannot write the pages: %s\n", sqlite3_errmsg(db.handle()));
            return 1;
        }
        std::puts("ready");
        std::fflush(stdout);
        for (;;)
            ::pause();  // until the test's SIGKILL
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}

int firstPassword(const QString& folder, const QString& password)
{
    RecordsFile::setDatabasesDirectory(folder);
    try {
        RecordsFile::connection();
        say(QStringLiteral("ready"));
        if (!waitForGo())
            return 1;
        const LoginService::LoginResult result = LoginService::chooseFirstPassword(password, password);
        say(result.accepted ? QStringLiteral("set") : QStringLiteral("refused: ") + result.error);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("save-marks"))
        return saveMarks(args[2], args[3].toInt(), args.value(4));
    if (args.size() == 4 && args[1] == QLatin1String("restore"))
        return restore(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("die-in-save"))
        return dieInSave(args[2]);
    if (args.size() == 5 && args[1] == QLatin1String("import-marks"))
        return importMarks(args[2], args[3], args[4]);
    if (args.size() == 3 && args[1] == QLatin1String("close-all"))
        return closeAll(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("hold-close"))
        return holdClose(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("first-password"))
        return firstPassword(args[2], args[3]);
    std::fputs("usage: records_worker save-marks DIR ROUNDS [STOP_FILE] | restore DIR FILE | die-in-save DIR |"
               " import-marks DIR CLASS FILE | close-all DIR | hold-close DIR | first-password DIR PASSWORD\n",
               stderr);
    return 2;
}
