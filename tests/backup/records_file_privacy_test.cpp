// The records file and its copies are private to their owner, a restored file is
// always writable, and a restore that cannot finish leaves the records as they were.
// The cases about another user's rights run the restore as `nobody` through the
// records worker (the tests run as root, for whom no file is read-only).
#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BackupTestSupport;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// Files are created as a typical desktop session would: readable by all unless
// the program says otherwise.
class Privacy : public ::testing::Test {
protected:
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }

    QString backups() const { return QDir(m_db.directory()).filePath("backups"); }

    mode_t m_umask = 0;
    TempDatabase m_db;
};

TEST_F(Privacy, theRecordsAndEveryCopyAreTheOwnersAlone)
{
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    // A databases folder that does not exist yet, two levels down.
    const QString folder = QDir(m_db.directory()).filePath("school/databases");
    RecordsFile::setDatabasesDirectory(folder);
    PupilStore::insert(pupil(1, "Amina"));
    const QString backup = BackupService::createBackupFile();
    QFile::copy(backup, QDir(m_db.directory()).filePath("chosen.db"));
    setMode(QDir(m_db.directory()).filePath("chosen.db"), 0644);
    ASSERT_TRUE(BackupService::restoreFromBackup(QDir(m_db.directory()).filePath("chosen.db")));

    const QString safety = QDir(folder).filePath("backups/kalvo_before_restore_2025-03-07T14-05-09.db");
    const struct {
        QString path;
        mode_t mode;
    } expected[] = {
        {folder, 0700}, {RecordsFile::databasePath(), 0600}, {QDir(folder).filePath("backups"), 0700}, {backup, 0600},
        {safety, 0600},
    };
    for (const auto& entry : expected)
        EXPECT_EQ(modeOf(entry.path), entry.mode) << entry.path.toStdString();
    // The parent made on the way is an ordinary folder.
    EXPECT_EQ(modeOf(QDir(m_db.directory()).filePath("school")), mode_t(0755));
}

TEST_F(Privacy, filesLeftOpenByAnEarlierVersionAreClosedWhenTheDatabaseOpens)
{
    const QString backup = BackupService::createBackupFile();
    RecordsFile::close();
    const QString stray = QDir(backups()).filePath("kalvo_before_restore_2024-01-01T00-00-00.db");
    QFile::copy(backup, stray);
    const struct {
        QString path;
        mode_t loose;
        mode_t tightened;
    } cases[] = {
        {m_db.directory(), 0755, 0700}, {m_db.filePath(), 0644, 0600}, {backups(), 0775, 0700},
        {backup, 0664, 0600},           {stray, 0444, 0400},  // the owner's own rights are left as they were
    };
    for (const auto& entry : cases)
        setMode(entry.path, entry.loose);

    ProfileStore::first();

    for (const auto& entry : cases)
        EXPECT_EQ(modeOf(entry.path), entry.tightened) << entry.path.toStdString();
}

TEST_F(Privacy, aRestoreThatCannotBeUsedPutsTheRecordsBack)
{
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    PupilStore::insert(pupil(1, "Before The Backup"));
    const QString backup = BackupService::createBackupFile();
    PupilStore::insert(pupil(2, "Kept"));
    ProfileStore::first();
    const QByteArray liveBefore = readAll(m_db.filePath());
    // The file in place of the live one breaks before it is opened (a disk fault).
    BackupService::setAfterReplaceHook([](const QString& live) {
        QFile file(live);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    });

    QString failure;
    const bool restored = BackupService::restoreFromBackup(backup, &failure);
    BackupService::setAfterReplaceHook({});

    EXPECT_FALSE(restored);
    EXPECT_TRUE(failure.startsWith("The restored records file cannot be used")) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith("The records are as they were before the restore.")) << failure.toStdString();
    EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    EXPECT_EQ(modeOf(m_db.filePath()), mode_t(0600));
    EXPECT_EQ(pupilNames(), (QStringList{"Before The Backup", "Kept"}));
    PupilStore::insert(pupil(3, "Saved Afterwards"));  // and it takes saves
    EXPECT_EQ(pupilNames().size(), 3);
}

// ---- As another user -------------------------------------------------------------

// Runs the records worker as `nobody`; returns its exit code and puts what it
// printed in `output`.
int runAsNobody(const QStringList& args, QString* output)
{
    QProcess worker;
    worker.setProcessChannelMode(QProcess::MergedChannels);
    worker.start("runuser", QStringList{"-u", "nobody", "--", KALVO_RECORDS_WORKER_PATH} + args);
    if (!worker.waitForFinished(120000))
        return -1;
    *output = QString::fromLocal8Bit(worker.readAll()).trimmed();
    return worker.exitStatus() == QProcess::NormalExit ? worker.exitCode() : -1;
}

void giveTo(const QString& path, uid_t uid, gid_t gid)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
}

struct OtherUserCase {
    const char* name;
    // Called with the root folder, the databases folder and the chosen file, all
    // owned by nobody at that point.
    std::function<void(const QString& root, const QString& databases, const QString& chosen)> arrange;
    bool restores;
    const char* said;  // part of what the worker prints
};

class AsNobody : public ::testing::TestWithParam<OtherUserCase> {};

TEST_P(AsNobody, restoresIntoAWritableFileOrRefusesWithTheRecordsUntouched)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as nobody needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);

    QTemporaryDir root;
    const QString databases = root.filePath("databases");
    const QString chosen = root.filePath("chosen.db");
    RecordsFile::setDatabasesDirectory(databases);
    PupilStore::insert(pupil(1, "In The Backup"));
    QFile::copy(BackupService::createBackupFile(), chosen);
    PupilStore::insert(pupil(2, "Added Later"));
    RecordsFile::close();
    const QByteArray liveBefore = readAll(RecordsFile::databasePath());

    giveTo(root.path(), nobody->pw_uid, nobody->pw_gid);
    QDirIterator all(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (all.hasNext())
        giveTo(all.next(), nobody->pw_uid, nobody->pw_gid);
    GetParam().arrange(root.path(), databases, chosen);

    QString said;
    const int code = runAsNobody({"restore", databases, chosen}, &said);
    EXPECT_EQ(code, GetParam().restores ? 0 : 1) << said.toStdString();
    EXPECT_TRUE(said.contains(GetParam().said)) << said.toStdString();

    RecordsFile::setDatabasesDirectory(databases);
    if (GetParam().restores) {
        EXPECT_EQ(modeOf(RecordsFile::databasePath()), mode_t(0600));
        EXPECT_FALSE(QFile::exists(RecordsFile::databasePath() + "-journal"));
        // The restored file takes nobody's saves.
        QString saved;
        EXPECT_EQ(runAsNobody({"save-marks", databases, "1"}, &saved), 0) << saved.toStdString();
        EXPECT_EQ(pupilNames(), QStringList{"In The Backup"});
    } else {
        EXPECT_EQ(readAll(RecordsFile::databasePath()), liveBefore);
    }
    RecordsFile::setDatabasesDirectory(QString());
}

INSTANTIATE_TEST_SUITE_P(Files, AsNobody,
                         ::testing::Values(OtherUserCase{"ReadOnlyChosenFile",
                                                         [](const QString&, const QString&, const QString& chosen) {
                                                             setMode(chosen, 0444);
                                                         },
                                                         true, "restored"},
                                           OtherUserCase{"UnreadableChosenFile",
                                                         [](const QString&, const QString&, const QString& chosen) {
                                                             giveTo(chosen, 0, 0);
                                                             setMode(chosen, 0600);
                                                         },
                                                         false, "cannot be read"},
                                           // A save was cut off in a records file that is now read-only for its owner:
                                           // the file cannot roll its journal back, so it is kept as it is with the
                                           // journal beside the copy, and the journal never reaches the restored file.
                                           OtherUserCase{
                                               "ReadOnlyRecordsFileWithAHotJournal",
                                               [](const QString&, const QString& databases, const QString&) {
                                                   QProcess worker;
                                                   worker.start(KALVO_RECORDS_WORKER_PATH, {"die-in-save", databases});
                                                   ASSERT_TRUE(worker.waitForFinished(120000));
                                                   const QString journal = databases + "/kalvo_records.db-journal";
                                                   ASSERT_TRUE(QFile::exists(journal));
                                                   const passwd* nobody = ::getpwnam("nobody");
                                                   giveTo(journal, nobody->pw_uid, nobody->pw_gid);
                                                   setMode(databases + "/kalvo_records.db", 0400);
                                               },
                                               true, "restored"},
                                           OtherUserCase{"ReadOnlyRecordsFolder",
                                                         [](const QString&, const QString& databases, const QString&) {
                                                             setMode(databases, 0500);
                                                         },
                                                         false, "The records folder cannot be written"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
