#include "platform/count_text.h"
#include "screen_helpers.h"
#include "screens/pupils/registration_screen.h"
#include "screens/setup/classes_tab.h"
#include "temp_database.h"
#include "test_school.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <ostream>

// Every count the window shows says "1 pupil", "2 pupils", "0 pupils" (and the same
// for classes): the one helper, and the headers of the Register and the Classes tab.
namespace {

struct Counted {
    int count;
    const char* pupils;
    const char* classes;
};

void PrintTo(const Counted& c, std::ostream* out) { *out << c.count; }

class CountTexts : public ::testing::TestWithParam<Counted> {
protected:
    TempDatabase m_db;
};

TEST_P(CountTexts, SayOneAsOneAndEveryOtherCountInThePlural)
{
    const Counted& c = GetParam();
    EXPECT_EQ(CountText::pupils(c.count), QString::fromLatin1(c.pupils));
    EXPECT_EQ(CountText::classes(c.count), QString::fromLatin1(c.classes));

    // A school of `count` classes with one pupil each.
    TestSchool school;
    for (int i = 1; i <= c.count; ++i) {
        const QString name = QStringLiteral("Std %1").arg(i);
        school.addClass(name, {QStringLiteral("A")}, {50});
        school.addPupil(i, QStringLiteral("Pupil"), QStringLiteral("Number%1").arg(i), name);
    }
    RegistrationScreen pupils;
    pupils.show();
    ASSERT_TRUE(spinUntil([&pupils] { return !pupils.isLoading(); }));
    EXPECT_NE(findControl<QLabel>(&pupils, QString::fromLatin1(c.pupils)), nullptr) << c.pupils;

    ClassesTab classes;
    EXPECT_NE(findControl<QLabel>(&classes, QString::fromLatin1(c.classes)), nullptr) << c.classes;
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTexts,
                         ::testing::Values(Counted{0, "0 pupils", "0 classes"}, Counted{1, "1 pupil", "1 class"},
                                           Counted{2, "2 pupils", "2 classes"}),
                         [](const ::testing::TestParamInfo<Counted>& info) {
                             return std::to_string(info.param.count);
                         });

}  // namespace
