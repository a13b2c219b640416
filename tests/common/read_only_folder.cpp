#include "read_only_folder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using OpenCall = int (*)(const char*, int, int);

std::string g_prefix;  // the folder with a trailing '/'
sqlite3_syscall_ptr g_realOpen = nullptr;

int refusingOpen(const char* path, int flags, int mode)
{
    const bool inFolder = std::string(path).rfind(g_prefix, 0) == 0;
    if (inFolder && (flags & O_CREAT) && ::access(path, F_OK) != 0) {
        errno = EACCES;
        return -1;
    }
    return reinterpret_cast<OpenCall>(g_realOpen)(path, flags, mode);
}

sqlite3_vfs* unixLayer()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall)
        throw std::runtime_error("SQLite's file layer does not let its system calls be replaced");
    return vfs;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
{
    sqlite3_vfs* vfs = unixLayer();
    g_prefix = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/')).toStdString();
    g_realOpen = vfs->xGetSystemCall(vfs, "open");
    if (vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&refusingOpen)) != SQLITE_OK)
        throw std::runtime_error("SQLite refused the replaced open()");
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    sqlite3_vfs* vfs = unixLayer();
    vfs->xSetSystemCall(vfs, "open", g_realOpen);
    g_prefix.clear();
}
