/*
 * Copies the source block by block into the path a ReplacementFile gives, and calls its commit()
 * only after every byte is written and flushed; any failure throws before that point.
 */
#include "platform/durable_copy.h"

#include "platform/replacement_file.h"

#include <QFile>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

}  // namespace

namespace DurableCopy {

void copy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));

    ReplacementFile replacement(to);
    QFile temporary(replacement.path());
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write %1: %2").arg(to, temporary.errorString()));

    // The buffer holds 65536 bytes: a file of 150000 can arrive as 65536, 65536 and 18928, then a
    // read of 0 ends the loop.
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
    // QFile buffers its writes, so a full disk may show only here.
    if (!temporary.flush())
        fail(QStringLiteral("cannot write %1: %2").arg(to, temporary.errorString()));
    temporary.close();
    replacement.commit();
}

}  // namespace DurableCopy
