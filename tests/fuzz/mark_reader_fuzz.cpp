// Feeds arbitrary text to the reading of a typed mark and checks the promises the
// marks form and the save rely on: a value is finite and never -0; the message under
// the field agrees with the value (0 to 50 with at most one decimal place, or "ABS"); the text a stored mark is shown
// as reads back as the very same value; the grade is one of the six.
#include "fuzz_check.h"

#include "marks/grading.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<double> value = Grading::readNumber(text);
    const QString message = Grading::validate(text, 50);
    FUZZ_CHECK(Grading::fieldValue(text) == value.value_or(0.0));
    if (!value) {
        const bool valid = text.isEmpty() || Grading::isAbsent(text);
        FUZZ_CHECK(message == (valid ? QString() : QStringLiteral("Enter a number")));
        return 0;
    }
    const double v = *value;
    FUZZ_CHECK(std::isfinite(v));
    FUZZ_CHECK(!(v == 0 && std::signbit(v)));
    const bool inRange = v >= 0 && v <= 50;
    FUZZ_CHECK(message.isEmpty() == (inRange && Grading::hasAtMostOneDecimal(v)));
    if (!inRange)
        FUZZ_CHECK(message == QStringLiteral("Marks must be 0-50"));
    else if (!message.isEmpty())
        FUZZ_CHECK(message == Grading::kOneDecimal);
    static const QStringList grades{"A", "B", "C", "D", "E", "INC."};
    FUZZ_CHECK(grades.contains(Grading::gradeFor(v)));

    const QString shown = Grading::storedMarkText(v);
    if (v == 0) {
        FUZZ_CHECK(shown.isEmpty());
    } else {
        const std::optional<double> again = Grading::readNumber(shown);
        FUZZ_CHECK(again && *again == v);
    }
    return 0;
}
