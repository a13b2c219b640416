// Another connection (another process, as a scheduled kalvo-admin backup would be)
// holding the write lock for a moment makes the program wait, not fail.
#include "qstring_printer.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "marks/marks_service.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
struct LockedCase {
    const char* name;
    std::function<void()> work;
};

class WhileAnotherConnectionWrites : public ::testing::TestWithParam<LockedCase> {
protected:
    void SetUp() override
    {
        // One pupil must exist before the work runs: SaveMarks takes the first pupil and
        // ReadPupils expects exactly one.
        StudentRecord pupil;
        pupil.no = 1;
        pupil.name = "Amina";
        pupil.class_name = "Standard VII";
        pupil.id = PupilStore::insert(pupil);
    }
    TempDatabase m_db;
};

TEST_P(WhileAnotherConnectionWrites, theProgramWaitsForTheLock)
{
    // The promise tells the main thread that the lock is really held; without it the work could
    // finish before the holder had begun.
    std::promise<void> locked;
    std::thread holder([path = m_db.filePath(), &locked] {
        SqliteConnection other(path);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would put it off until a later
        // statement needed it.
        other.exec("BEGIN EXCLUSIVE");
        other.execute("UPDATE school_profile SET phone = '0700 000000'");
        locked.set_value();
        // The work starts while this sleep is running, so an operation that needs the lock has to
        // outlast what remains of the 400 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        other.exec("COMMIT");
    });
    locked.get_future().wait();

    EXPECT_NO_THROW(GetParam().work());
    // The join comes before the last check so that the commit is finished by then. A failed EXPECT
    // above doesn't leave the test, so the thread is still joined.
    holder.join();
    EXPECT_EQ(ProfileStore::first()->phone, "0700 000000");  // its write went through too
}

// The lambdas are only stored here; they run inside the test body, after SetUp has made the pupil.
INSTANTIATE_TEST_SUITE_P(Operations, WhileAnotherConnectionWrites,
                         ::testing::Values(LockedCase{"SaveMarks",
                                                      [] {
                                                          const StudentRecord pupil = PupilStore::all().front();
                                                          const auto subjects = StructureStore::subjects(
                                                              StructureStore::classes().front().id.value());
                                                          // Each subject gets 40, so a class with seven
                                                          // subjects must give a stored total of 280.
                                                          MarksService::saveStudentMarks(
                                                              pupil, subjects,
                                                              QStringList(qsizetype(subjects.size()), "40"));
                                                          EXPECT_EQ(PupilStore::all().front().total,
                                                                    40.0 * double(subjects.size()));
                                                      }},
                                           LockedCase{"ReadPupils", [] { EXPECT_EQ(PupilStore::all().size(), 1u); }},
                                           LockedCase{"TakeBackup",
                                                      [] {
                                                          const QString copy = BackupService::createBackupFile();
                                                          EXPECT_TRUE(BackupService::checkBackupFile(copy).ok);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
