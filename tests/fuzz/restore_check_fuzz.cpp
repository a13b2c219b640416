// Feeds arbitrary file contents to the check of a chosen restore file. Whatever the
// bytes, the check must answer without a fault, and it must leave the file exactly
// as it was, with nothing beside it: a file picked for a restore is only read. The
// same bytes lie beside it as its "-journal" and "-wal" too, which SQLite would
// otherwise read with it (and roll back or write); they must stay as they are.
#include "fuzz_check.h"

#include "backup/backup_service.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("chosen.db"));
    const QStringList names{QStringLiteral("chosen.db"), QStringLiteral("chosen.db-journal"),
                            QStringLiteral("chosen.db-wal")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    BackupService::isKalvoDatabase(path);

    for (const QString& name : names)
        FUZZ_CHECK(readAll(folder.filePath(name)) == bytes);
    FUZZ_CHECK(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name) == names);
    return 0;
}
