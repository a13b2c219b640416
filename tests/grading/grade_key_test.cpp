#include "marks/grade_key.h"
#include "marks/grading.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

#include <limits>

namespace {

QStringList rangesOf(const std::vector<GradeKey::Band>& bands)
{
    QStringList texts;
    for (const GradeKey::Band& band : bands)
        texts << band.grade + QLatin1Char(' ') + band.rangeText();
    return texts;
}

struct KeyCase {
    double max;
    QStringList ranges;
};

class GradeKeyBands : public ::testing::TestWithParam<KeyCase> {};

// A mark is graded as typed on the scale of 50: out of 100 an A runs up to 100, and out
// of 30 neither A nor B can be had.
TEST_P(GradeKeyBands, ReadFromTheGradingRule)
{
    EXPECT_EQ(rangesOf(GradeKey::bandsFor(GradeKey::maxTenthsOf(GetParam().max))), GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Maxima, GradeKeyBands,
    ::testing::Values(KeyCase{50, {"A 41–50", "B 31–40.9", "C 21–30.9", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{100, {"A 41–100", "B 31–40.9", "C 21–30.9", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{30, {"A –", "B –", "C 21–30", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{37.5, {"A –", "B 31–37.5", "C 21–30.9", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{41, {"A 41–41", "B 31–40.9", "C 21–30.9", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{40.95, {"A –", "B 31–40.9", "C 21–30.9", "D 11–20.9", "E 0–10.9"}},
                      KeyCase{0, {"A –", "B –", "C –", "D –", "E 0–0"}},
                      KeyCase{-5, {"A –", "B –", "C –", "D –", "E 0–0"}},
                      KeyCase{std::numeric_limits<double>::quiet_NaN(), {"A –", "B –", "C –", "D –", "E 0–0"}}));

// Every mark a subject takes, tenth by tenth, lies in the band of the grade it gets,
// and in no other: the key and the grades cannot disagree.
TEST(GradeKey, EveryMarkLiesInTheBandOfItsGrade)
{
    for (const double max : {10.0, 30.0, 37.5, 50.0, 75.5, 100.0}) {
        SCOPED_TRACE(max);
        const qint64 top = GradeKey::maxTenthsOf(max);
        const std::vector<GradeKey::Band> bands = GradeKey::bandsFor(top);
        ASSERT_EQ(bands.size(), Grading::bands().size());
        for (qint64 tenths = 0; tenths <= top; ++tenths) {
            const QString grade = Grading::gradeFor(double(tenths) / 10.0);
            int holding = 0;
            for (const GradeKey::Band& band : bands) {
                if (band.lowestTenths && *band.lowestTenths <= tenths && tenths <= *band.highestTenths) {
                    ++holding;
                    EXPECT_EQ(band.grade, grade) << tenths;
                }
            }
            EXPECT_EQ(holding, 1) << tenths;
        }
    }
}

// One line per distinct maximum, lowest first, naming its subjects in report order; a
// class without subjects gets the line of the scale.
TEST(GradeKey, OneLinePerMaximum)
{
    auto subject = [](const char* name, double max) {
        SchoolSubject s;
        s.name = QString::fromUtf8(name);
        s.max_marks = max;
        return s;
    };
    const std::vector<GradeKey::Line> lines =
        GradeKey::linesFor({subject("Maths", 100), subject("English", 50), subject("Kiswahili", 50),
                            subject("Science", 100), subject("Arts", 30)});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].maxText(), "30");
    EXPECT_EQ(lines[0].subjects, QStringList{"Arts"});
    EXPECT_EQ(lines[1].maxText(), "50");
    EXPECT_EQ(lines[1].subjects, (QStringList{"English", "Kiswahili"}));
    EXPECT_EQ(lines[2].maxText(), "100");
    EXPECT_EQ(lines[2].subjects, (QStringList{"Maths", "Science"}));
    EXPECT_EQ(rangesOf(lines[2].bands), rangesOf(GradeKey::bandsFor(1000)));

    const std::vector<GradeKey::Line> none = GradeKey::linesFor({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].maxText(), "50");
    EXPECT_TRUE(none[0].subjects.isEmpty());
    EXPECT_EQ(GradeKey::linesFor({subject("Maths", 37.5)}).front().maxText(), "37.5");
}

}  // namespace
