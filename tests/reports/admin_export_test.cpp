#include "pdf_probe.h"
#include "school_builder.h"
#include "store/database_service.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A database with Standard VII (2 pupils with marks, one without), Standard VI
// (no pupil with marks) and Standard V (1 pupil with marks, its own year 2025).
class AdminExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolBuilder school;
        const qint64 seven = school.addClass(QStringLiteral("Standard VII"));
        school.addClass(QStringLiteral("Standard VI"));
        const qint64 five = school.addClass(QStringLiteral("Standard V"), QString(), QStringLiteral("2025"));
        const std::vector<qint64> subjects = school.addSubjects(seven, {"Maths", "English"});
        const std::vector<qint64> fiveSubjects = school.addSubjects(five, {"Reading"});
        school.giveMarks(school.addPupil(1, "Amina", "Juma", "Standard VII"), subjects, {40, 35}, "B", "B");
        school.giveMarks(school.addPupil(2, "Baraka", "Moshi", "Standard VII"), subjects, {20, 25}, "C", "C");
        school.addPupil(3, "No", "Marks", "Standard VII");
        school.addPupil(4, "Empty", "Class", "Standard VI");
        school.giveMarks(school.addPupil(5, "Chausiku", "Ali", "Standard V"), fiveSubjects, {45}, "A", "A");
        school.rank(seven);
        school.rank(five);
        DatabaseService::close();
    }

    struct Result {
        int exitCode;
        QString out;
        QString err;
    };

    Result run(const QStringList& args)
    {
        QProcess process;
        process.setWorkingDirectory(m_output.path());
        process.start(QStringLiteral(KALVO_ADMIN_PATH), QStringList{QStringLiteral("export")} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QStringList written() const
    {
        return QDir(m_output.filePath(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
    }

    TempDatabase m_database;
    QTemporaryDir m_output;
};

TEST_F(AdminExport, WritesTheChosenDocumentsUnderTheAppsFileNames)
{
    struct Case {
        QStringList args;
        QStringList files;
    };
    const std::vector<Case> cases{
        {{"--class", "Standard VII"}, {"Standard_VII_Report_Cards_2026.pdf", "Standard_VII_Results_2026.pdf"}},
        {{"--class", "Standard VII", "--cards"}, {"Standard_VII_Report_Cards_2026.pdf"}},
        {{"--all", "--summary"}, {"Standard_VII_Results_2026.pdf", "Standard_V_Results_2025.pdf"}},
        {{"--all"},
         {"Standard_VII_Report_Cards_2026.pdf", "Standard_VII_Results_2026.pdf", "Standard_V_Report_Cards_2025.pdf",
          "Standard_V_Results_2025.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QDir(m_output.filePath(QStringLiteral("out"))).removeRecursively();
        const Result result = run(c.args + QStringList{"--databases", m_database.directory(), "-o", "out"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(written(), c.files);
    }
    PdfProbe cards(m_output.filePath(QStringLiteral("out/Standard_VII_Report_Cards_2026.pdf")), 0);
    EXPECT_EQ(cards.pages(), 2);
    EXPECT_TRUE(cards.flatText().contains(QStringLiteral("Overall Position: 1 out of 2")));
    PdfProbe summary(m_output.filePath(QStringLiteral("out/Standard_VII_Results_2026.pdf")), 0);
    EXPECT_TRUE(summary.flatText().contains(QStringLiteral("Standard VII EXAMINATION RECORDS")));
    EXPECT_FALSE(summary.flatText().contains(QStringLiteral("No Marks")));
}

TEST_F(AdminExport, ReadsDatabasesUnderTheCurrentFolderByDefault)
{
    ASSERT_TRUE(QDir(m_output.path()).mkpath(QStringLiteral("databases")));
    ASSERT_TRUE(QFile::copy(m_database.filePath(), m_output.filePath(QStringLiteral("databases/kalvo_records.db"))));
    const Result result = run({"--class", "Standard V", "--output", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_V_Report_Cards_2025.pdf", "Standard_V_Results_2025.pdf"}));
}

TEST_F(AdminExport, UserDataReadsTheRecordsOfTheMenusKalvo)
{
    // The test programs give the user a data folder of their own (XDG_DATA_HOME).
    const QString userFolder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/KALVO/databases");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    ASSERT_TRUE(QFile::copy(m_database.filePath(), userFolder + QStringLiteral("/kalvo_records.db")));
    const Result result = run({"--class", "Standard V", "--user-data", "--output", "out"});
    QDir(userFolder).removeRecursively();
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_V_Report_Cards_2025.pdf", "Standard_V_Results_2025.pdf"}));
}

TEST_F(AdminExport, FailsWithAClearMessage)
{
    QFile blocker(m_output.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const QString db = m_database.directory();
    const std::vector<Case> cases{
        {{"--class", "Standard IX", "--databases", db, "-o", "out"}, 1,
         "no class named 'Standard IX' (classes: Standard VII, Standard VI, Standard V)"},
        {{"--class", "Standard VI", "--databases", db, "-o", "out"}, 1, "no pupil has marks yet"},
        {{"--all", "--databases", db, "-o", "a-file/out"}, 1, "cannot create the folder"},
        {{"--all", "--databases", m_output.filePath("nowhere"), "-o", "out"}, 1, "no database at"},
        {{"--databases", db, "-o", "out"}, 2, "name one class with --class NAME, or give --all"},
        {{"--all", "--databases", db}, 2, "--output FOLDER"},
        {{"--all", "--colour"}, 2, "Unknown option 'colour'"},
        {{"--all", "--user-data", "--databases", db, "-o", "out"}, 2, "give either --databases or --user-data, not both"},
        // The menu's KALVO of this test's user has no records yet.
        {{"--all", "--user-data", "-o", "out"}, 1, "no database at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(written().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(m_output.filePath("nowhere/kalvo_records.db")));
}

}  // namespace
