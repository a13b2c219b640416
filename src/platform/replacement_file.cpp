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

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;  // the rename stands; only its durability across a power cut is weaker
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplacementFile::ReplacementFile(const QString& destination) : m_destination(destination)
{
    const QFileInfo target(destination);
    // mkstemp creates the file with mode 0600 whatever the umask: the records and
    // their copies hold pupils' data and the SMTP password.
    QByteArray name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                        QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        fail(QStringLiteral("cannot write in the folder %1: %2").arg(target.absolutePath(), systemReason()));
    ::close(fd);
    m_temporary = QFile::decodeName(name);
}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        ::unlink(QFile::encodeName(m_temporary).constData());
}

void ReplacementFile::commit()
{
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const int fd = ::open(temporary.constData(), O_RDWR);
    if (fd < 0)
        fail(QStringLiteral("cannot flush %1 to disk: %2").arg(m_destination, systemReason()));
    // Whoever wrote the file (SQLite included) may have widened its mode.
    const bool flushed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0;
    const QString reason = systemReason();
    ::close(fd);
    if (!flushed)
        fail(QStringLiteral("cannot flush %1 to disk: %2").arg(m_destination, reason));
    if (std::rename(temporary.constData(), QFile::encodeName(m_destination).constData()) != 0)
        fail(QStringLiteral("cannot replace %1: %2").arg(m_destination, systemReason()));
    m_committed = true;
    syncFolder(QFileInfo(m_destination).absolutePath());
}
