#pragma once

#include <QString>

// Copies a file so that a crash or a full disk half-way never leaves a broken file
// at the destination: the bytes go to a temporary file beside the destination, are
// flushed to disk, and the temporary file is renamed over the destination (an
// existing file there is replaced in one step); the folder entry is flushed too.
// The copy is readable and writable by its owner only, whatever the source's mode.
// Throws std::runtime_error naming the file on any failure; the temporary file is
// removed and the destination is left as it was.
namespace DurableCopy {
void copy(const QString& from, const QString& to);
}
