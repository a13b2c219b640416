#include "platform/durable_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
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

namespace DurableCopy {

void copy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));

    const QFileInfo target(to);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        fail(QStringLiteral("cannot write in %1: %2").arg(target.absolutePath(), temporary.errorString()));

    char buffer[1 << 16];
    for (;;) {
        const qint64 count = source.read(buffer, sizeof buffer);
        if (count < 0)
            fail(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));
        if (count == 0)
            break;
        if (temporary.write(buffer, count) != count)
            fail(QStringLiteral("cannot write %1: %2").arg(to, temporary.errorString()));
    }
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        fail(QStringLiteral("cannot flush %1 to disk").arg(to));
    temporary.setPermissions(source.permissions());
    temporary.close();

    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("cannot replace %1").arg(to));
    temporary.setAutoRemove(false);  // renamed: nothing left to remove
    syncFolder(target.absolutePath());
}

}  // namespace DurableCopy
