/*
 * Creates a folder or file with owner-only rights from the start, and strips the rights of group
 * and others from existing ones. makeFolder() ends in tightenFolder(), so a folder that was
 * already there is narrowed too, while makeFile() leaves an existing file's mode alone. Failures
 * to create throw; the tighten functions report nothing, and tightenFolderAndFiles() does not
 * descend into subfolders.
 */
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

namespace PrivateFiles {

void makeFolder(const QString& folder)
{
    const QString absolute = QDir(folder).absolutePath();
    const QByteArray name = QFile::encodeName(absolute);
    if (!QFileInfo(absolute).isDir()) {
        // The parents are ordinary folders; only the last one holds the records.
        const QString parent = QFileInfo(absolute).absolutePath();
        if (!QDir().mkpath(parent))
            throw std::runtime_error("cannot create the folder " + parent.toStdString());
        // Another process may create the folder between the check above and mkdir(); EEXIST is
        // then accepted, but only if the name belongs to a folder and not to a file.
        if (::mkdir(name.constData(), S_IRWXU) != 0 && (errno != EEXIST || !QFileInfo(absolute).isDir()))
            throw std::runtime_error("cannot create the folder " + absolute.toStdString() + ": " +
                                     systemReason().toStdString());
    }
    tightenFolder(absolute);
}

void makeFile(const QString& file)
{
    // O_EXCL makes the test for an existing file and the creation one step, so a file already
    // there is neither opened nor changed.
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw std::runtime_error("cannot create " + file.toStdString() + ": " + systemReason().toStdString());
}

// Tightening only takes rights away from others: a folder or file its owner made
// read-only stays read-only.
void tightenFolder(const QString& folder)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(folder);
    // The mask keeps just the owner's bits: 0755 becomes 0700, and a read-only 0555 becomes 0500.
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
}

void tightenFile(const QString& file)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(file);
    // A symbolic link or anything but a plain file is left alone.
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
}

void tightenFolderAndFiles(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    tightenFolder(folder);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        tightenFile(dir.filePath(name));
}

}  // namespace PrivateFiles
