#include "reports/report_documents.h"
#include "reports/transcript_document.h"
#include "screens/shared/printed_document.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A document the printer would not take is told apart by the printer it was sent to:
// printed to a file, by the file's folder.
TEST(PrintedDocument, APrinterIntoAFileNamesTheFolder)
{
    QTemporaryDir folder;
    const ExamProgress::PupilHistory history;

    // Printed to a file in a folder that does not exist: the folder is the reason.
    QPrinter toFile(QPrinter::HighResolution);
    toFile.setOutputFormat(QPrinter::PdfFormat);
    toFile.setOutputFileName(folder.filePath(QStringLiteral("gone/transcript.pdf")));
    const DocumentResult drawn = TranscriptDocument::draw(history, toFile);
    EXPECT_EQ(drawn.reason(), DocumentResult::Reason::PrinterRefused);
    const DocumentResult toFileResult = PrintedDocument::result(toFile, drawn);
    EXPECT_EQ(toFileResult.reason(), DocumentResult::Reason::FolderMissing);
    EXPECT_EQ(PrintedDocument::failure(QStringLiteral("The transcript"), toFileResult),
              QStringLiteral("The transcript could not be printed: the folder does not exist"));

    // The same printer into a folder that can be written prints.
    toFile.setOutputFileName(folder.filePath(QStringLiteral("transcript.pdf")));
    EXPECT_TRUE(PrintedDocument::result(toFile, TranscriptDocument::draw(history, toFile)).ok());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("transcript.pdf"))));

    // Another reason than the printer's stays as it was.
    const DocumentResult faces = DocumentResult::failed(DocumentResult::Reason::FacesMissing);
    EXPECT_EQ(PrintedDocument::result(toFile, faces).reason(), DocumentResult::Reason::FacesMissing);
}

// A printer that is not there is not ready; nothing is sent anywhere.
TEST(PrintedDocument, APrinterThatIsNotThereIsNotReady)
{
    const ExamProgress::PupilHistory history;
    QPrinter absent(QPrinter::HighResolution);
    absent.setOutputFormat(QPrinter::NativeFormat);
    absent.setPrinterName(QStringLiteral("KALVO test printer that does not exist"));
    if (absent.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "this system has no printing support (no CUPS): a printer asked for stays a PDF writer, so "
                        "no printer can be missing";
    if (absent.isValid())
        GTEST_SKIP() << "this system takes any printer name as a printer, so none is missing";
    const DocumentResult notReady = PrintedDocument::result(absent, TranscriptDocument::draw(history, absent));
    EXPECT_EQ(notReady.reason(), DocumentResult::Reason::PrinterNotReady);
    EXPECT_EQ(notReady.text(), QStringLiteral("the printer is not ready (check that it is switched on and connected)"));
}

}  // namespace
