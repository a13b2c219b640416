#include "read_only_folder.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder with a trailing '/', or empty when no folder is read-only. A fixed
// buffer, so that open() can read it from any thread without locking.
char g_prefix[4096];
std::atomic<bool> g_active{false};

using OpenCall = int (*)(const char*, int, ...);

bool refused(const char* path, int flags)
{
    if (!g_active.load() || !path || !(flags & O_CREAT))
        return false;
    return std::strncmp(path, g_prefix, std::strlen(g_prefix)) == 0 && ::access(path, F_OK) != 0;
}

int forward(const char* name, const char* path, int flags, mode_t mode)
{
    static const auto realOpen = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open"));
    static const auto realOpen64 = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open64"));
    if (refused(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return (name[4] == '6' ? realOpen64 : realOpen)(path, flags, mode);
}

mode_t modeOf(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0; }

}  // namespace

// Every open() of the program, from SQLite (which calls open64), Qt and KALVO, comes here.
extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return forward("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return forward("open64", path, flags, mode);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
{
    const QByteArray prefix = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/'));
    std::strncpy(g_prefix, prefix.constData(), sizeof g_prefix - 1);
    g_active.store(true);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    g_active.store(false);
    g_prefix[0] = '\0';
}
