#include "platform/replacement_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "what: " and the system's words for the error, with the plain reason beside them.
[[noreturn]] void fail(const QString& what, int error)
{
    throw ReplacementFile::Failure(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)),
                                   ReplacementFile::reasonFor(error), error);
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;  // the rename stands; only its durability across a power cut is weaker
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString ReplacementFile::reasonFor(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    if (error == EFBIG)
        return QStringLiteral("the file is too large for this disk");
    return QString::fromLocal8Bit(std::strerror(error));
}

ReplacementFile::ReplacementFile(const QString& destination, int mode) : m_destination(destination), m_mode(mode)
{
    const QFileInfo target(destination);
    // mkstemp creates the file with mode 0600 whatever the umask: the records and
    // their copies hold pupils' data and the SMTP password.
    QByteArray name =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int error = errno;
        fail(QStringLiteral("cannot write in the folder %1").arg(target.absolutePath()), error);
    }
    ::close(fd);
    m_temporary = QFile::decodeName(name);
}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        ::unlink(QFile::encodeName(m_temporary).constData());
}

void ReplacementFile::write(const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        fail(QStringLiteral("cannot write %1").arg(m_destination), error);
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write that takes no byte without an error would loop for ever.
            const int error = done < 0 ? errno : ENOSPC;
            ::close(fd);
            fail(QStringLiteral("cannot write %1").arg(m_destination), error);
        }
        written += done;
    }
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0) {
        const int error = errno;
        fail(QStringLiteral("cannot write %1").arg(m_destination), error);
    }
}

void ReplacementFile::commit()
{
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const int fd = ::open(temporary.constData(), O_RDWR);
    if (fd < 0) {
        const int error = errno;
        fail(QStringLiteral("cannot flush %1 to disk").arg(m_destination), error);
    }
    // Whoever wrote the file (SQLite included) may have widened its mode.
    bool moded = ::fchmod(fd, mode_t(m_mode)) == 0;
    if (!moded && m_modesOptional && (errno == EPERM || errno == ENOTSUP))
        moded = true;
    const bool flushed = moded && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!flushed)
        fail(QStringLiteral("cannot flush %1 to disk").arg(m_destination), error);
    if (std::rename(temporary.constData(), QFile::encodeName(m_destination).constData()) != 0) {
        const int renameError = errno;
        fail(QStringLiteral("cannot replace %1").arg(m_destination), renameError);
    }
    m_committed = true;
    syncFolder(QFileInfo(m_destination).absolutePath());
}
