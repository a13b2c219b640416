#include "platform/password_hasher.h"

#include <QStringList>
#include <atomic>
#include <sodium.h>
#include <stdexcept>

namespace {

// The cost every hash KALVO stores was made with: libsodium's "interactive" limits.
// A hash is refused below it, never above, so a stronger cost later keeps every
// hash made before it valid.
constexpr unsigned long long kRealPasses = 2;
constexpr unsigned long long kRealMemoryKiB = 64 * 1024;
static_assert(crypto_pwhash_OPSLIMIT_INTERACTIVE >= kRealPasses &&
                  crypto_pwhash_MEMLIMIT_INTERACTIVE >= kRealMemoryKiB * 1024,
              "KALVO's own hashes must pass its floor");

std::atomic<bool> g_cheapInTests{false};

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// True when the hash names a cost of at least the real one in its parameters
// ("$argon2id$v=19$m=65536,t=2,p=1$salt$hash"); false when it names less or none.
bool hasRealCost(const QString& stored)
{
    const QStringList fields = stored.split(QLatin1Char('$'));
    if (fields.size() != 6)
        return false;
    unsigned long long memoryKiB = 0;
    unsigned long long passes = 0;
    for (const QString& parameter : fields.at(3).split(QLatin1Char(','))) {
        bool ok = false;
        const unsigned long long value = parameter.mid(2).toULongLong(&ok);
        if (!ok)
            return false;
        if (parameter.startsWith(QLatin1String("m=")))
            memoryKiB = value;
        else if (parameter.startsWith(QLatin1String("t=")))
            passes = value;
    }
    return memoryKiB >= kRealMemoryKiB && passes >= kRealPasses;
}

}  // namespace

namespace PasswordHasher {

QString hash(const QString& text)
{
    ensureSodium();
    const bool cheap = g_cheapInTests.load();
    const QByteArray bytes = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool matches(const QString& entry, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!isHash(stored))
        return entry == stored;
    if (!g_cheapInTests.load() && !hasRealCost(stored))
        return false;
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = entry.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

void useCheapCostInTests(bool cheap) { g_cheapInTests.store(cheap); }

}  // namespace PasswordHasher
