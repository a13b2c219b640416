/*
 * Follows a remark from the text typed, through its length check and storage, to the text printed
 * for a pupil, and then covers the reading of term dates. The first tests call the rules on
 * literal values. Those on the Remarks fixture save marks, defaults and typed remarks, and read
 * the result back. Saves refuse by throwing RemarkRefusal, and equal dumps before and after show
 * that a refused save left nothing behind. The length and date checks instead return their
 * complaint as text, empty when there is none.
 */
#include "exam_school.h"
#include "qstring_printer.h"

#include "calendar/exam_dates.h"
#include "remarks/remark_refusal.h"
#include "remarks/remark_service.h"
#include "store/pupil_store.h"

#include <gtest/gtest.h>

namespace {

// ---- What a typed remark is stored as ---------------------------------------------

struct TypedCase {
    // Also the last part of the generated test's name, so it must be unique among the cases and
    // hold only letters and digits.
    const char* name;
    const char* typed;
    const char* defaultText;
    std::optional<const char*> stored;  // no value: follows the default
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedRemark : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedRemark, IsStoredSimplifiedOrFollowsTheDefault)
{
    const TypedCase& c = GetParam();
    const std::optional<QString> stored =
        RemarkService::typedValue(QString::fromUtf8(c.typed), QString::fromUtf8(c.defaultText));
    // Must be an ASSERT: it ends the test on a mismatch, so that *c.stored below is read only when
    // it has a value.
    ASSERT_EQ(stored.has_value(), c.stored.has_value());
    if (stored) {
        EXPECT_EQ(*stored, QString::fromUtf8(*c.stored));
    }
}

// Both sides are simplified before they are compared: "  Good\n work. " and "Good   work." each
// become "Good work.", so nothing is stored. The comparison minds upper and lower case, so "good
// work." counts as the teacher's own text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRemark,
    ::testing::Values(TypedCase{"Cleared", "", "Good work.", std::nullopt},
                      TypedCase{"SpacesOnly", "   \n ", "Good work.", std::nullopt},
                      TypedCase{"TheDefaultItself", "Good work.", "Good work.", std::nullopt},
                      TypedCase{"TheDefaultWithOtherSpacing", "  Good\n work. ", "Good   work.", std::nullopt},
                      TypedCase{"TheDefaultInOtherCaseIsTyped", "good work.", "Good work.", "good work."},
                      TypedCase{"OwnText", "Reads well; must practise sums.", "Good work.",
                                "Reads well; must practise sums."},
                      TypedCase{"LineBreaksBecomeSpaces", "Kind.\r\nHelpful.", "", "Kind. Helpful."},
                      TypedCase{"NoDefaultForTheGrade", "Tries hard.", "", "Tries hard."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemarkLength, UpToTheLimitIsKeptAndLongerIsRefusedSayingBothNumbers)
{
    // The limit itself is still allowed, and an empty answer means that the text fits.
    EXPECT_EQ(RemarkService::tooLong(QString(RemarkService::kMaxLength, QLatin1Char('a'))), QString());
    // Spaces the store would drop do not count.
    EXPECT_EQ(RemarkService::tooLong(QStringLiteral("  ") + QString(RemarkService::kMaxLength, QLatin1Char('a')) +
                                     QStringLiteral("  ")),
              QString());
    // 160 + 12 = 172. The messages expected in these tests spell out 160, so a change to
    // kMaxLength must be followed in them.
    EXPECT_EQ(RemarkService::tooLong(QString(RemarkService::kMaxLength + 12, QLatin1Char('a'))),
              QStringLiteral("A remark can be at most 160 characters; this one has 172."));
}

// The limit counts characters as a person does: each of these is one character, many
// of them several UTF-16 units.
TEST(RemarkLength, CountsCharactersAsAPersonDoes)
{
    // The family must stay at index 5, since the code after the loop takes its text from there.
    const struct {
        const char* name;
        const char* text;
        // For the accent case, "Mwanafunzi bora e" has 10 + 1 + 4 + 1 + 1 = 17 characters, and the
        // combining mark joins the last one instead of adding an eighteenth.
        qsizetype characters;
    } cases[] = {
        {"letters", "Hongera", 7},
        {"an accent typed as a letter and a combining mark", "Mwanafunzi bora e\xCC\x81", 17},
        {"an emoji outside the first plane", "\xF0\x9F\x8E\x89", 1},                // 🎉
        {"a thumb with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},        // 👍🏽
        {"a flag of two regional letters", "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBF", 1},  // 🇹🇿
        {"a family joined by zero-width joiners",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6", 1},
        {"a heart with its emoji form", "\xE2\x9D\xA4\xEF\xB8\x8F", 1},  // ❤️
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemarkService::characters(QString::fromUtf8(c.text)), c.characters) << c.name;

    // 100 emoji are 100 characters (200 UTF-16 units) and within the limit; the
    // longest allowed is 160 of the longest characters, and one more is refused.
    const QString party = QString::fromUtf8("\xF0\x9F\x8E\x89");
    // Four emoji of two UTF-16 units and three joiners of one make 11 units, so 160 families are
    // 1760 units and still within the limit.
    const QString family = QString::fromUtf8(cases[5].text);
    EXPECT_EQ(RemarkService::tooLong(party.repeated(100)), QString());
    EXPECT_EQ(RemarkService::tooLong(family.repeated(RemarkService::kMaxLength)), QString());
    EXPECT_EQ(RemarkService::tooLong(family.repeated(RemarkService::kMaxLength + 1)),
              QStringLiteral("A remark can be at most 160 characters; this one has 161."));
}

// ---- Which text a card prints ------------------------------------------------------

TEST(PrintedRemark, TypedTextElseTheDefaultOfTheGradeElseNothing)
{
    // B has a class teacher's text but an empty one for the head teacher, to show that a default
    // may fill just one of the two remarks.
    const std::vector<DefaultRemark> defaults{{1, "A", "Excellent.", "Well done."}, {2, "B", "Very good.", ""}};
    StudentRecord a;
    a.id = 7;
    a.total = 90;
    a.overall_grade = QStringLiteral("A");
    StudentRecord b = a;
    b.overall_grade = QStringLiteral("B");
    StudentRecord noMarks = a;
    noMarks.total = 0;
    noMarks.overall_grade = QString();
    StudentRecord noDefault = a;
    noDefault.overall_grade = QStringLiteral("E");
    const StudentRemark classTeacherTyped{7, QStringLiteral("Leads the reading club."), std::nullopt};
    const StudentRemark bothTyped{7, QStringLiteral("Kind."), QStringLiteral("See me.")};

    struct Case {
        const char* name;
        // A reference, as typed is a pointer: the cases only point at the records and remarks
        // above, which must therefore be declared before them and outlive them.
        const StudentRecord& pupil;
        const StudentRemark* typed;
        PrintedRemarks printed;
    };
    // Each remark is chosen on its own, so one typed text leaves the other to the grade's default.
    // A pupil without a grade loses the defaults but keeps what was typed.
    const Case cases[] = {
        {"defaultsOfA", a, nullptr, {"Excellent.", "Well done."}},
        {"defaultsOfB", b, nullptr, {"Very good.", ""}},
        {"oneTypedOneDefault", a, &classTeacherTyped, {"Leads the reading club.", "Well done."}},
        {"bothTyped", b, &bothTyped, {"Kind.", "See me."}},
        {"noMarksNoDefault", noMarks, nullptr, {}},
        {"noMarksTypedStillPrints", noMarks, &classTeacherTyped, {"Leads the reading club.", ""}},
        {"gradeWithoutDefault", noDefault, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemarkService::printed(c.pupil, c.typed, defaults), c.printed);
    }
}

// ---- Stored remarks ----------------------------------------------------------------

using Remarks = ExamSchool;

// Expected texts come from the stored defaults, so the tests do not depend on their wording. An
// unknown grade gives an empty pair.
PrintedRemarks defaultOf(const char* grade)
{
    // Held in a variable so that the list is still alive while the pointer found in it is used.
    const std::vector<DefaultRemark> defaults = RemarkService::defaults();
    const DefaultRemark* found = RemarkService::defaultOf(defaults, QLatin1String(grade));
    return found ? PrintedRemarks{found->class_teacher, found->head_teacher} : PrintedRemarks{};
}

// A pupil's remark is the default of the grade and follows it when the marks change
// the grade, until a teacher types one; clearing it follows the grade again.
TEST_F(Remarks, ADefaultRemarkFollowsTheGradeUntilOneIsTyped)
{
    const QString seven = QStringLiteral("Standard VII");
    const qint64 pupil = m_sevenPupils[3];  // 12, 9, 7: grade E
    // Reads the class afresh on each call, because a list of pupils taken earlier would still
    // carry the old grade. A pupil with nothing to print is absent from the map, where at() would
    // throw, hence the count first.
    auto printedNow = [&seven, pupil] {
        const std::map<qint64, PrintedRemarks> all = RemarkService::printedOf(seven, PupilStore::inClass(seven));
        return all.count(pupil) ? all.at(pupil) : PrintedRemarks{};
    };
    ASSERT_EQ(PupilStore::find(pupil)->overall_grade, "E");
    EXPECT_EQ(printedNow(), defaultOf("E"));

    // Marks go by the pupil's place in the class: the three empty lists hold the places of the
    // first three, so that 45, 44 and 43 reach the fourth.
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {"45", "44", "43"}});
    ASSERT_EQ(PupilStore::find(pupil)->overall_grade, "A");
    EXPECT_EQ(printedNow(), defaultOf("A"));

    RemarkService::saveTyped({{pupil, QStringLiteral("Top marks after a slow start."), std::nullopt}});
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {"25", "24", "23"}});
    ASSERT_EQ(PupilStore::find(pupil)->overall_grade, "C");
    // The grade went from A to C, which moves only the head teacher's remark, as the class
    // teacher's is now typed.
    EXPECT_EQ(printedNow(), (PrintedRemarks{"Top marks after a slow start.", defaultOf("C").head_teacher}));

    // With neither remark typed, the pupil no longer appears among the typed remarks at all, as
    // the next line checks.
    RemarkService::saveTyped({{pupil, std::nullopt, std::nullopt}});
    EXPECT_TRUE(RemarkService::typedOfClass(seven).empty());
    EXPECT_EQ(printedNow(), defaultOf("C"));
    // The pupil without marks has no remark at all.
    EXPECT_EQ(RemarkService::printedOf(seven, PupilStore::inClass(seven)).count(m_sevenPupils.back()), 0u);
}

TEST_F(Remarks, EditedDefaultsAreStoredInOneGoAndATooLongOneStoresNothing)
{
    std::vector<DefaultRemark> edited = RemarkService::defaults();
    // Guards the fixed indexes 0 to 5 used below. Index 3 is grade D, which the expected refusal
    // names.
    ASSERT_EQ(edited.size(), 6u);
    edited[0].class_teacher = QStringLiteral("  Outstanding\nwork. ");
    edited[5].head_teacher = QString();
    RemarkService::saveDefaults(edited);
    std::vector<DefaultRemark> stored = RemarkService::defaults();
    EXPECT_EQ(stored[0].class_teacher, "Outstanding work.");
    EXPECT_EQ(stored[5].head_teacher, "");
    EXPECT_EQ(stored[1].class_teacher, edited[1].class_teacher);

    // Taken after the good save, so the comparison at the end covers just the two refused ones.
    const QStringList before = dump();
    std::vector<DefaultRemark> tooLong = stored;
    // A valid edit placed ahead of the faulty one: a save that wrote entry by entry would leave
    // "Changed." behind and alter the dump.
    tooLong[1].class_teacher = QStringLiteral("Changed.");
    tooLong[3].head_teacher = QString(RemarkService::kMaxLength + 1, QLatin1Char('x'));
    // Caught by hand instead of with EXPECT_THROW because the message must be checked too.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        RemarkService::saveDefaults(tooLong);
        ADD_FAILURE() << "a remark over the limit was stored";
    } catch (const RemarkRefusal& refusal) {
        EXPECT_EQ(refusal.message(), "Grade D: A remark can be at most 160 characters; this one has 161.");
    }
    // A grade that is not among the school's defaults is refused, not added as a new entry.
    DefaultRemark unknown;
    unknown.grade = QStringLiteral("F");
    EXPECT_THROW(RemarkService::saveDefaults({unknown}), RemarkRefusal);
    EXPECT_EQ(dump(), before);
}

TEST_F(Remarks, TypedRemarksAreSavedTogetherOrNotAtAll)
{
    const QStringList before = dump();
    // The first pupil's remark is valid and comes before the one that is too long, so this would
    // show a save that stopped halfway.
    EXPECT_THROW(RemarkService::saveTyped(
                     {{m_sevenPupils[0], QStringLiteral("Fine."), std::nullopt},
                      {m_sevenPupils[1], std::nullopt, QString(RemarkService::kMaxLength + 1, QLatin1Char('x'))}}),
                 RemarkRefusal);
    EXPECT_EQ(dump(), before);
    RemarkService::saveTyped({{m_sevenPupils[0], QStringLiteral(" Fine. "), std::nullopt},
                              {m_sevenPupils[1], std::nullopt, QStringLiteral("Must attend.")}});
    // A remark that was not typed comes back without a value, not as an empty text, and so still
    // follows the default.
    const std::map<qint64, StudentRemark> typed = RemarkService::typedOfClass(QStringLiteral("Standard VII"));
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed.at(m_sevenPupils[0]), (StudentRemark{m_sevenPupils[0], QStringLiteral("Fine."), std::nullopt}));
    EXPECT_EQ(typed.at(m_sevenPupils[1]),
              (StudentRemark{m_sevenPupils[1], std::nullopt, QStringLiteral("Must attend.")}));
}

// ---- Dates ---------------------------------------------------------------------------

struct DateCase {
    const char* typed;
    const char* stored;  // '' with a problem: refused
    bool refused;
    // The start of the refusal; nullptr for the one that asks for day/month/year.
    const char* says = nullptr;
};

TEST(ExamDate, ReadsTheSchoolsDayMonthYearAndTheStoredForm)
{
    // Ends at the semicolon because the rest of the message repeats the date as it was typed,
    // which differs from case to case.
    const char* outOfYears = "The closing date must be in a year from 1900 to 2200; ";
    // The day comes first, so 3/4/2026 is 3 April. Single digits are accepted in that form but not
    // in the stored one, where 2026-4-3 is refused. 29 February passes in 2028, a leap year, and
    // fails in 2027.
    const DateCase cases[] = {
        {"03/04/2026", "2026-04-03", false},
        {"3/4/2026", "2026-04-03", false},
        {"03-04-2026", "2026-04-03", false},
        {"03.04.2026", "2026-04-03", false},
        {" 2026-04-03 ", "2026-04-03", false},
        {"", "", false},
        {"29/02/2028", "2028-02-29", false},
        {"29/02/2027", "", true},
        {"31/04/2026", "", true},
        {"2026-4-3", "", true},
        {"04/2026", "", true},
        {"tomorrow", "", true},
        {"03/04/26", "", true},
        // Only the years a school can mean.
        {"01/01/1900", "1900-01-01", false},
        {"31/12/2200", "2200-12-31", false},
        {"01/01/0001", "", true, outOfYears},
        {"31/12/9999", "", true, outOfYears},
        {"0001-01-01", "", true, outOfYears},
        {"9999-12-31", "", true, outOfYears},
        {"31/12/1899", "", true, outOfYears},
        {"01/01/2201", "", true, outOfYears},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const ExamDates::Reading reading = ExamDates::read(QString::fromUtf8(c.typed), QStringLiteral("closing date"));
        // The stored form is empty both for an empty field and for a refused date. Only the
        // problem text, checked next, tells the two apart.
        EXPECT_EQ(reading.iso, QString::fromUtf8(c.stored));
        EXPECT_EQ(!reading.problem.isEmpty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(reading.problem.startsWith(
                c.says ? c.says : "Write the closing date as day/month/year, for example 03/04/2026"))
                << reading.problem.toStdString();
        }
    }
    // The name passed in becomes part of the message, so one reader serves both dates.
    EXPECT_EQ(ExamDates::read(QStringLiteral("31/12/9999"), QStringLiteral("opening date")).problem,
              "The opening date must be in a year from 1900 to 2200; 31/12/9999 is not.");
    EXPECT_EQ(ExamDates::shown(QStringLiteral("2026-04-03")), "03/04/2026");
    EXPECT_EQ(ExamDates::shown(QString()), "");
}

TEST(ExamDate, TheNextTermCannotOpenBeforeThisOneCloses)
{
    // Each date is valid alone. The refusal comes from comparing them: 2 April is before 3 April.
    EXPECT_EQ(ExamDates::readPair("03/04/2026", "02/04/2026").problem,
              "The next term cannot open before this term closes: the opening date 02/04/2026 is before the closing "
              "date 03/04/2026.");
    // Opening on the closing day is allowed, as only an earlier day is refused.
    const ExamDates::Pair sameDay = ExamDates::readPair("03/04/2026", "03/04/2026");
    EXPECT_EQ(sameDay.problem, "");
    EXPECT_EQ(sameDay.opening, "2026-04-03");
    // With either date left empty there is nothing to compare, so the pair is accepted.
    EXPECT_EQ(ExamDates::readPair("", "02/04/2026").problem, "");
    EXPECT_EQ(ExamDates::readPair("03/04/2026", "").problem, "");
    // A date that cannot be read is reported under its own name, whichever of the two it is.
    EXPECT_TRUE(ExamDates::readPair("03/04/2026", "soon").problem.startsWith("Write the opening date"));
    EXPECT_TRUE(ExamDates::readPair("31/02/2026", "").problem.startsWith("Write the closing date"));
}

}  // namespace
