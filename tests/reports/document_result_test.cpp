#include "reports/class_summary_document.h"
#include "reports/exam_analysis_document.h"
#include "reports/report_cards_document.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "reports/transcript_document.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A document the size of a class's cards, more than a tiny disk holds.
const QByteArray kDocument(64 * 1024, 'x');

// A tmpfs of 4 KB mounted on `point` for the life of the object, read-only when asked:
// a real full disk, or a real read-only one for a user whom no permission stops (the
// tests run as root). Mounting needs root and a system that lets a container mount.
class SmallDisk {
public:
    SmallDisk(const QString& point, bool readOnly) : m_point(point)
    {
        QDir().mkpath(point);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              readOnly ? QStringLiteral("ro,size=4k") : QStringLiteral("size=4k"),
                                              QStringLiteral("tmpfs"), point});
        m_mounted = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!m_mounted)
            m_problem = QString::fromUtf8(mount.readAllStandardError()) + mount.errorString();
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_point});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    std::string problem() const { return m_problem.toStdString(); }

private:
    QString m_point;
    bool m_mounted = false;
    QString m_problem;
};

class DocumentResultTest : public ::testing::Test {
protected:
    // Every name in the folder, hidden ones (a temporary file left behind) included.
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_folder;
};

// A document saved where it cannot go says why in plain words, leaves nothing behind
// and changes nothing that was there.
TEST_F(DocumentResultTest, ASaveThatCannotBeMadeSaysWhy)
{
    put(m_folder.filePath(QStringLiteral("notes.txt")), "a regular file");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Term 2.pdf")));
    const struct {
        const char* name;
        QString path;
        DocumentResult::Reason reason;
        const char* text;
    } cases[] = {
        {"a folder that does not exist", m_folder.filePath(QStringLiteral("gone/cards.pdf")),
         DocumentResult::Reason::FolderMissing, "the folder does not exist"},
        {"a folder that is a file", m_folder.filePath(QStringLiteral("notes.txt/cards.pdf")),
         DocumentResult::Reason::FolderMissing, "the folder does not exist"},
        {"a folder under the file's name", m_folder.filePath(QStringLiteral("Term 2.pdf")),
         DocumentResult::Reason::FolderInTheWay, "a folder has that name"},
    };
    const QStringList before = entries(m_folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& attempt :
             {std::function<DocumentResult()>([&] { return ReportDocuments::writeFile(c.path, kDocument); }),
              std::function<DocumentResult()>([&] { return ReportDocuments::checkWritable(c.path); })}) {
            const DocumentResult result = attempt();
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.reason(), c.reason);
            EXPECT_EQ(result.text(), QString::fromUtf8(c.text));
            EXPECT_EQ(entries(m_folder.path()), before);
        }
    }
    EXPECT_TRUE(QFileInfo(m_folder.filePath(QStringLiteral("Term 2.pdf"))).isDir());
    EXPECT_EQ(contents(m_folder.filePath(QStringLiteral("notes.txt"))), "a regular file");
}

// A save that can be made writes the whole document, readable by all, and replaces an
// older one; asking first whether it can be made leaves no file.
TEST_F(DocumentResultTest, ASaveThatCanBeMadeWritesTheWholeDocument)
{
    const QString path = m_folder.filePath(QStringLiteral("cards.pdf"));
    EXPECT_TRUE(ReportDocuments::checkWritable(path).ok());
    EXPECT_TRUE(entries(m_folder.path()).isEmpty());
    put(path, "an older document");
    const DocumentResult result = ReportDocuments::writeFile(path, kDocument);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.reason(), DocumentResult::Reason::None);
    EXPECT_TRUE(result.text().isEmpty());
    EXPECT_EQ(contents(path), kDocument);
    EXPECT_EQ(entries(m_folder.path()), QStringList{QStringLiteral("cards.pdf")});
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

// On a full disk the save says so, and the document already there keeps its bytes.
TEST_F(DocumentResultTest, AFullDiskIsNamed)
{
    const QString point = m_folder.filePath(QStringLiteral("full"));
    SmallDisk disk(point, false);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here, so there is no full disk to write on: " << disk.problem();
    const QString path = QDir(point).filePath(QStringLiteral("cards.pdf"));
    put(path, "an older document");
    const DocumentResult result = ReportDocuments::writeFile(path, kDocument);
    EXPECT_EQ(result.reason(), DocumentResult::Reason::DiskFull);
    EXPECT_EQ(result.text(), QStringLiteral("the disk is full"));
    EXPECT_EQ(contents(path), "an older document");
    EXPECT_EQ(entries(point), QStringList{QStringLiteral("cards.pdf")});
}

// A folder that may not be written says so, for a user whom permissions stop and on a
// read-only disk alike.
TEST_F(DocumentResultTest, AReadOnlyFolderIsNamed)
{
    const QString point = m_folder.filePath(QStringLiteral("locked"));
    std::optional<SmallDisk> disk;
    if (::geteuid() == 0) {
        // Root writes through any permission: only a read-only disk stops it.
        disk.emplace(point, true);
        if (!disk->mounted())
            GTEST_SKIP() << "running as root, where a folder's permissions stop no write, and no read-only disk "
                            "can be mounted here: "
                         << disk->problem();
    } else {
        ASSERT_TRUE(QDir().mkpath(point));
        ASSERT_EQ(::chmod(QFile::encodeName(point).constData(), 0555), 0);
    }
    const QString path = QDir(point).filePath(QStringLiteral("cards.pdf"));
    for (const DocumentResult& result :
         {ReportDocuments::writeFile(path, kDocument), ReportDocuments::checkWritable(path)}) {
        EXPECT_EQ(result.reason(), DocumentResult::Reason::FolderNotWritable);
        EXPECT_EQ(result.text(),
                  QStringLiteral("the folder cannot be written to (it is read-only, or you may not save there)"));
    }
    EXPECT_TRUE(entries(point).isEmpty());
    if (!disk)
        ::chmod(QFile::encodeName(point).constData(), 0755);
}

// Every document drawn on a device that refuses to paint (a PDF writer whose file
// cannot be opened) answers PrinterRefused rather than drawing nothing in silence, and
// on one that paints it is done.
TEST_F(DocumentResultTest, EveryDocumentSaysWhenItsDeviceRefuses)
{
    TempDatabase database;
    ReportState state;
    const ExamProgress::PupilHistory history;
    const ExamAnalysis analysis;
    const struct {
        const char* name;
        std::function<DocumentResult(QPagedPaintDevice&)> draw;
    } documents[] = {
        {"class summary", [&](QPagedPaintDevice& device) { return ClassSummaryDocument::draw(state, device); }},
        {"report cards", [&](QPagedPaintDevice& device) { return ReportCardsDocument::draw(state, device); }},
        {"transcript", [&](QPagedPaintDevice& device) { return TranscriptDocument::draw(history, device); }},
        {"exam analysis", [&](QPagedPaintDevice& device) { return ExamAnalysisDocument::draw(analysis, device); }},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        {
            QPdfWriter refusing(m_folder.filePath(QStringLiteral("gone/document.pdf")));
            const DocumentResult result = document.draw(refusing);
            EXPECT_EQ(result.reason(), DocumentResult::Reason::PrinterRefused);
            EXPECT_EQ(result.text(), QStringLiteral("the printer refused the document"));
        }
        const QString path = m_folder.filePath(QString::fromUtf8(document.name) + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(path);
            EXPECT_TRUE(document.draw(writer).ok());
        }
        EXPECT_TRUE(contents(path).startsWith("%PDF"));
    }
}

}  // namespace
