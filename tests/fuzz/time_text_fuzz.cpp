// Feeds arbitrary text to the reading of stored time stamps (last login, last
// backup) and checks what the login window and the daily backup rely on: a text that
// reads gives a valid moment, it was written in ASCII (white space aside), and the
// text this program writes for that moment reads back as the same millisecond.
#include "fuzz_check.h"

#include "platform/time_text.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Local time without daylight-saving gaps, so that writing a moment and reading
    // it back is exact; the zone offsets of the texts themselves are still read.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QDateTime> moment = TimeText::parse(text);
    if (!moment)
        return 0;
    FUZZ_CHECK(moment->isValid());
    for (const QChar c : text)
        FUZZ_CHECK(c.unicode() < 0x80 || c.isSpace());
    const QString written = TimeText::iso(*moment);
    const std::optional<QDateTime> again = TimeText::parse(written);
    FUZZ_CHECK(again && again->isValid());
    FUZZ_CHECK(again->toMSecsSinceEpoch() == moment->toMSecsSinceEpoch());
    return 0;
}
