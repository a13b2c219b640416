#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for tests that plant a file or compare its bytes.
namespace TestFiles {
// The file's bytes, or nothing when it cannot be read.
QByteArray bytesOf(const QString& path);
// Replaces the file with these bytes; the running test fails when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
}  // namespace TestFiles
