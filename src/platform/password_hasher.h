#pragma once

#include <QString>

// Salted one-way password hashes (libsodium's Argon2id at its "interactive" cost:
// 2 passes over 64 MiB, about a tenth of a second here). The stored form starts with
// "$argon2id$" and carries its own salt and cost, which is how a hash is recognised.
namespace PasswordHasher {
// A new hash of the text with a fresh random salt. Throws std::runtime_error when
// libsodium cannot get the memory it needs.
QString hash(const QString& text);
// True when the stored value is in the hash form above.
bool isHash(const QString& stored);
// True when the entry matches the stored value: a hash is verified with its own salt
// and cost; any other non-empty value is a plain password compared exactly. An empty
// stored value matches nothing.
bool matches(const QString& entry, const QString& stored);
}  // namespace PasswordHasher
