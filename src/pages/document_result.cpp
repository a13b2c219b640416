/*
 * Maps a failure to a reason and the reason to a translated phrase. System error numbers enter
 * through ofError(), which groups those that call for the same action by the user; text() makes
 * the words only when asked, so they follow the translation installed at that moment.
 */
#include "pages/document_result.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

// Passing Reason::None here would give a result that counts as done.
DocumentResult DocumentResult::failed(Reason reason, const QString& detail) { return DocumentResult(reason, detail); }

// Takes the number as an argument, so the caller should save errno before another call can
// overwrite it.
DocumentResult DocumentResult::ofError(int error)
{
    switch (error) {
    case 0:  // a failure the system gave no number for
        return failed(Reason::Other);
    case ENOENT:
    // Part of the path is a file where a folder was expected, so the folder asked for cannot
    // exist.
    case ENOTDIR:
        return failed(Reason::FolderMissing);
    case EACCES:
    case EPERM:
    case EROFS:
        return failed(Reason::FolderNotWritable);
    case ENOSPC:
    // A used-up quota reads as a full disk, since freeing space is the remedy for both.
    case EDQUOT:
        return failed(Reason::DiskFull);
    case EFBIG:
        return failed(Reason::FileTooLarge);
    case EBUSY:
    case ETXTBSY:
        return failed(Reason::FileInUse);
    case EISDIR:
        return failed(Reason::FolderInTheWay);
    default:
        // Only an unlisted error keeps the system's message, which arrives in the locale's
        // encoding and is converted from it.
        return failed(Reason::Other, QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The context string "DocumentResult" is part of each translation's key; changing it would lose
// the translations.
QString DocumentResult::text() const
{
    switch (m_reason) {
    case Reason::None:
        return {};
    case Reason::FacesMissing:
        return QCoreApplication::translate(
            "DocumentResult", "the document's fonts could not be loaded (reinstalling the program puts them back)");
    case Reason::NothingToPrint:
        return QCoreApplication::translate("DocumentResult", "no pupil has marks yet, so there is nothing to print");
    case Reason::FolderMissing:
        return QCoreApplication::translate("DocumentResult", "the folder does not exist");
    case Reason::FolderNotWritable:
        return QCoreApplication::translate(
            "DocumentResult", "the folder cannot be written to (it is read-only, or you may not save there)");
    case Reason::DiskFull:
        return QCoreApplication::translate("DocumentResult", "the disk is full");
    case Reason::FileTooLarge:
        return QCoreApplication::translate("DocumentResult", "the file is too large for this disk");
    case Reason::FileInUse:
        return QCoreApplication::translate("DocumentResult", "the file is in use by another program");
    case Reason::FolderInTheWay:
        return QCoreApplication::translate("DocumentResult", "a folder has that name");
    case Reason::PrinterNotReady:
        return QCoreApplication::translate("DocumentResult",
                                           "the printer is not ready (check that it is switched on and connected)");
    case Reason::PrinterRefused:
        return QCoreApplication::translate("DocumentResult", "the printer refused the document");
    case Reason::Other:
        // An empty detail occurs for error 0, where the system has nothing to say.
        return m_detail.isEmpty() ? QCoreApplication::translate("DocumentResult", "an unknown error") : m_detail;
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new reason lacks a text.
    return {};
}
