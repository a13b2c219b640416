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
// stored value matches nothing, and so does a hash whose cost is below 2 passes over
// 64 MiB (KALVO has never made one outside its tests): such a hash is cheap to crack,
// so whoever wrote it into the records or the configuration cannot log in with it.
bool matches(const QString& entry, const QString& stored);

// For the test programs only, whose main calls it before any test: from then on
// hashes are made at libsodium's least cost (1 pass over 8 KiB, microseconds instead
// of a tenth of a second), and matches() accepts them beside hashes of the real cost.
// The program never calls it, and takes it from no setting, option or environment
// variable, so a hash made by a test never opens a school's records.
void useCheapCostInTests(bool cheap);
}  // namespace PasswordHasher
