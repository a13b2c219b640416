#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A new version of a file, written beside it and put in its place in one step.
// The constructor makes an empty temporary file in the destination's folder,
// readable and writable by its owner only; the caller fills it through path() or
// write(); commit() gives it its final mode, flushes it to disk, renames it over the
// destination and flushes the folder entry, so a crash or a full disk half-way never
// leaves a broken file at the destination. Without commit() the temporary file is
// removed. Every failure throws Failure (a std::runtime_error) naming the file and the
// system's words for the error, with the reason in plain words beside them ("the disk
// is full" for ENOSPC); the destination stays as it was.
class ReplacementFile {
public:
    // What every failure throws: what() is the whole sentence ("cannot write
    // /path/x.csv: No space left on device"), reason() the plain reason alone ("the
    // disk is full"), error() the errno the system answered (0 when unknown).
    class Failure : public std::runtime_error {
    public:
        Failure(const QString& sentence, const QString& reason, int error = 0)
            : std::runtime_error(sentence.toStdString()), m_reason(reason), m_error(error)
        {
        }
        const QString& reason() const { return m_reason; }
        int error() const { return m_error; }

    private:
        QString m_reason;
        int m_error = 0;
    };

    // Modes the finished file gets: the records and their copies hold pupils' data
    // and the SMTP password; an exported document is for anyone to read.
    static constexpr int kOwnerOnly = 0600;
    static constexpr int kDocument = 0644;

    explicit ReplacementFile(const QString& destination, int mode = kOwnerOnly);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    QString path() const { return m_temporary; }
    // For a file saved where the user chose, which may be a disk that keeps no Unix
    // modes (a FAT memory stick refuses every change of mode): commit() then takes a
    // refused change of mode (EPERM, ENOTSUP) as what that disk allows. The file was
    // made owner-only and stays as private as the disk can keep it.
    void allowDiskWithoutModes() { m_modesOptional = true; }
    // Writes all of `bytes` into the temporary file (from its start, replacing what
    // it held), every byte checked, and closes it.
    void write(const QByteArray& bytes);
    void commit();

    // The reason for an errno in plain words: "the disk is full" for ENOSPC and
    // EDQUOT, "the file is too large for this disk" for EFBIG, else the system's text.
    static QString reasonFor(int error);

private:
    QString m_destination;
    QString m_temporary;
    int m_mode = kOwnerOnly;
    bool m_committed = false;
    bool m_modesOptional = false;
};
