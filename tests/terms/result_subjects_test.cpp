// Which subjects a result has: the exams' subjects matched by name, in the order of
// the last exam, each with the last exam's name and maximum; a subject only an earlier
// exam had comes after them, and an exam of weight 0 brings none.

#include "mark_sheet.h"
#include "terms/term_results.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

QStringList namesOf(const WeightedResult& result)
{
    QStringList names;
    for (const WeightedResult::Subject& subject : result.subjects)
        names << subject.name;
    return names;
}

TEST(ResultSubjects, FollowTheLastExamThenTheEarlierOnes)
{
    MarkSheet opener{
        QStringLiteral("OPENER"), {}, {{"Art", 20}, {"mathematics", 50}, {"English", 50}}, {{1, {"15", "40", "30"}}}};
    MarkSheet midterm{QStringLiteral("MID-TERM"), {}, {{"Music", 30}, {"English", 50}}, {{1, {"20", "35"}}}};
    MarkSheet endOfTerm{
        QStringLiteral("END OF TERM"), {}, {{"English", 50}, {"Mathematics ", 100}}, {{1, {"40", "90"}}}};
    const WeightedResult result =
        TermResults::ofTerm({opener.counted(1), midterm.counted(11), endOfTerm.counted(21)}, {1});

    EXPECT_EQ(namesOf(result), (QStringList{"English", "Mathematics ", "Music", "Art"}));
    EXPECT_EQ(result.subjects[1].maxTenths, 1000) << "the last exam's maximum";
    EXPECT_EQ(result.subjects[0].inSitting, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(result.subjects[1].inSitting, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(result.subjects[2].inSitting, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(result.subjects[3].inSitting, (std::vector<bool>{true, false, false}));

    const WeightedResult::Pupil& pupil = result.pupils.at(0);
    // English (30 + 35 + 40) / 3 = 35.0; Mathematics 40 of 50 is 80 of 100: (80 + 90)
    // / 2 = 85.0; Music and Art from their one exam each: 20.0 and 15.0.
    EXPECT_EQ(subjectLine(pupil.subjects[0]), QStringLiteral("35.0 B 1"));
    EXPECT_EQ(subjectLine(pupil.subjects[1]), QStringLiteral("85.0 A 1"));
    EXPECT_EQ(subjectLine(pupil.subjects[2]), QStringLiteral("20.0 D 1"));
    EXPECT_EQ(subjectLine(pupil.subjects[3]), QStringLiteral("15.0 D 1"));
    // 155.0 over four subjects: 38.75, up to 38.8.
    EXPECT_EQ(pupilLine(pupil), QStringLiteral("155.0 38.8 B 1"));
}

TEST(ResultSubjects, TwoOfOneNameInAnExamStayTwo)
{
    // An older file can hold two subjects of one name in a class: each keeps its marks.
    MarkSheet midterm{QStringLiteral("MIDTERM"), 40, {{"Science", 50}, {"Science", 50}}, {{1, {"10", "40"}}}};
    MarkSheet terminal{QStringLiteral("TERMINAL"), 60, {{"Science", 50}, {"Science", 50}}, {{1, {"20", "50"}}}};
    const WeightedResult result = TermResults::ofTerm({midterm.counted(1), terminal.counted(11)}, {1});
    ASSERT_EQ(result.subjects.size(), 2u);
    // 10 × 0.4 + 20 × 0.6 = 16.0; 40 × 0.4 + 50 × 0.6 = 46.0.
    EXPECT_EQ(subjectLine(result.pupils.at(0).subjects[0]), QStringLiteral("16.0 D 1"));
    EXPECT_EQ(subjectLine(result.pupils.at(0).subjects[1]), QStringLiteral("46.0 A 1"));
}

TEST(ResultSubjects, AnExamOfWeightZeroBringsNone)
{
    MarkSheet opener{QStringLiteral("OPENER"), 0, {{"Art", 20}, {"English", 50}}, {{1, {"15", "30"}}}};
    MarkSheet endOfTerm{QStringLiteral("END OF TERM"), 100, {{"English", 50}}, {{1, {"40"}}}};
    const WeightedResult result = TermResults::ofTerm({opener.counted(1), endOfTerm.counted(11)}, {1});
    EXPECT_EQ(namesOf(result), QStringList{"English"});
    ASSERT_EQ(result.sittings.size(), 1u);
    EXPECT_EQ(result.sittings[0].title, QStringLiteral("END OF TERM"));
    EXPECT_EQ(pupilLine(result.pupils.at(0)), QStringLiteral("40.0 40.0 B 1"));
}

}  // namespace
