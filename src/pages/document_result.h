#pragma once

#include <QString>

// What became of a document that was to be printed, built or saved: done, or why
// not, in words a teacher can act on ("the folder does not exist", "the disk is
// full"). The drawing code, the PDF writers and the file writer all answer with one,
// and the screens show its text where the user asked for the document.
class DocumentResult {
public:
    enum class Reason {
        None,               // done
        FacesMissing,       // the embedded Nunito faces could not be loaded
        NothingToPrint,     // no pupil with marks: there is no page to print
        FolderMissing,      // the folder (or one above it) does not exist, or is a file
        FolderNotWritable,  // the folder is read-only, or the user may not write there
        DiskFull,           // no space left (or the user's quota is used up)
        FileTooLarge,       // the file is larger than the disk allows
        FileInUse,          // another program holds the file
        FolderInTheWay,     // a folder has the file's name
        PrinterNotReady,    // no such printer, or it is switched off or disconnected
        PrinterRefused,     // the printer (or the device drawn on) would not take the document
        Other,              // anything else: detail() has the system's words
    };

    DocumentResult() = default;
    static DocumentResult done() { return {}; }
    static DocumentResult failed(Reason reason, const QString& detail = {});
    // The reason for a failed call that set errno to `error` on the file or its folder.
    static DocumentResult ofError(int error);

    bool ok() const { return m_reason == Reason::None; }
    explicit operator bool() const { return ok(); }
    Reason reason() const { return m_reason; }
    // The system's own words, for Other ("Input/output error").
    const QString& detail() const { return m_detail; }
    // The reason in plain words, starting in lower case so a screen can put it after
    // what failed: "the folder does not exist". Empty when done.
    QString text() const;

private:
    DocumentResult(Reason reason, const QString& detail) : m_reason(reason), m_detail(detail) {}

    Reason m_reason = Reason::None;
    QString m_detail;
};
