/*
 * Checks how the record types are filled from a database row and turned back into column values,
 * without opening a database. Rows are built by hand with row() and given to fromMap, which
 * supplies defaults, converts between number kinds or throws DatabaseError. In the other direction
 * keys() reduces the result of toMap to its column names, so that their order can be compared. The
 * last tests cover values worked out from the fields: the full name, the email setup and the text
 * of a mark.
 */
#include "models/database_error.h"
#include "models/school_class.h"
#include "models/school_profile.h"
#include "models/school_stream.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Row row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    Row r;
    for (const auto& [key, value] : values)
        r.insert(QString::fromLatin1(key), value);
    return r;
}

// Keeps the order of the pairs, so comparing the result with a list checks the order of the
// columns as well as their presence.
QStringList keys(const RowValues& values)
{
    QStringList names;
    for (const auto& pair : values)
        names << pair.first;
    return names;
}

// A default-constructed QVariant is null and stands for a column that is in the row but holds
// NULL, unlike a column left out of the row.
const QVariant kNull;

}  // namespace

// Both ways of having no value are covered: smtp_port and total are present but null, while
// school_name and max_marks are not in the row at all.
TEST(Records, MissingOrNullValuesTakeTheirDefaults)
{
    const SchoolProfile profile =
        SchoolProfile::fromMap(row({{"id", qint64(3)}, {"smtp_port", kNull}, {"smtp_server", kNull}}));
    EXPECT_EQ(profile.id, 3);
    EXPECT_EQ(profile.smtp_port, 587);
    EXPECT_EQ(profile.smtp_server, SchoolProfile::kDefaultSmtpServer);
    EXPECT_EQ(profile.school_name, QString());

    const SchoolSubject subject = SchoolSubject::fromMap(row({{"name", QStringLiteral("Maths")}}));
    // A missing id stays empty instead of becoming 0, so a record without an id can be told from
    // one that has it.
    EXPECT_FALSE(subject.id.has_value());
    EXPECT_DOUBLE_EQ(subject.max_marks, 50.0);
    EXPECT_EQ(subject.order_index, 0);

    const StudentRecord student = StudentRecord::fromMap(row({{"no", qint64(4)}, {"total", kNull}}));
    EXPECT_EQ(student.no, 4);
    EXPECT_DOUBLE_EQ(student.total, 0.0);
    EXPECT_EQ(student.overall_grade, QString());
}

// Conversion cuts towards zero. 2.9 gives 2 where rounding would give 3, and -2.9 gives -2 where
// rounding down would give -3.
TEST(Records, StoredRealsAreTruncatedAndStoredIntegersBecomeReals)
{
    const SchoolClass schoolClass = SchoolClass::fromMap(row({{"order_index", 2.9}}));
    EXPECT_EQ(schoolClass.order_index, 2);
    const SchoolStream stream = SchoolStream::fromMap(row({{"class_id", -2.9}}));
    EXPECT_EQ(stream.class_id, -2);
    const SchoolProfile profile = SchoolProfile::fromMap(row({{"smtp_port", 2525.7}}));
    EXPECT_EQ(profile.smtp_port, 2525);
    const StudentRecord student =
        StudentRecord::fromMap(row({{"no", 7.5}, {"total", qint64(245)}, {"overall_position", 3.0}}));
    EXPECT_EQ(student.no, 7);
    EXPECT_DOUBLE_EQ(student.total, 245.0);
    EXPECT_EQ(student.overall_position, 3);
    // The row also carries subject_name and max_marks, which StudentMark's toMap does not write. A
    // null max_marks does not stop the rest of the row from being read.
    const StudentMark mark = StudentMark::fromMap(
        row({{"marks", qint64(45)}, {"subject_name", QStringLiteral("Maths")}, {"max_marks", kNull}}));
    EXPECT_DOUBLE_EQ(mark.marks, 45.0);
}

// The student's no has no default, so a null or missing one throws, unlike total in the first
// test. Text is not parsed as a number even when it looks like one: "12" is refused.
TEST(Records, ValuesOfTheWrongKindFailTheWholeRead)
{
    EXPECT_THROW(StudentRecord::fromMap(row({{"no", kNull}})), DatabaseError);
    EXPECT_THROW(StudentRecord::fromMap(row({{"name", QStringLiteral("Asha")}})), DatabaseError);
    EXPECT_THROW(StudentRecord::fromMap(row({{"no", QStringLiteral("12")}})), DatabaseError);
    EXPECT_THROW(StudentRecord::fromMap(row({{"no", qint64(1)}, {"total", QStringLiteral("300")}})), DatabaseError);
    // An id is stricter than order_index: the real 1.0 is refused although it is whole, while
    // order_index accepts 2.9 and cuts it.
    EXPECT_THROW(SchoolClass::fromMap(row({{"id", 1.0}})), DatabaseError);
    EXPECT_THROW(SchoolProfile::fromMap(row({{"smtp_port", QStringLiteral("587")}})), DatabaseError);
    EXPECT_THROW(SchoolSubject::fromMap(row({{"name", qint64(5)}})), DatabaseError);
}

TEST(Records, ToMapHasIdOnlyWhenPresentThenEveryColumnInTableOrder)
{
    SchoolProfile profile;
    EXPECT_EQ(
        keys(profile.toMap()),
        QStringList({"school_name", "address", "phone", "exam_title", "exam_year", "backup_email", "smtp_server",
                     "smtp_port", "smtp_user", "smtp_password", "app_password", "last_backup_date", "last_login_at"}));
    // Setting the id puts it in front of the other columns; the list above, taken before it was
    // set, has none.
    profile.id = 9;
    EXPECT_EQ(keys(profile.toMap()).first(), QStringLiteral("id"));

    StudentRecord student;
    EXPECT_FALSE(keys(student.toMap()).contains(QStringLiteral("id")));
    EXPECT_EQ(keys(student.toMap()), QStringList({"no", "name", "middle_name", "surname", "sex", "class_name", "stream",
                                                  "total", "average", "overall_grade", "overall_position"}));
    EXPECT_EQ(keys(StudentMark().toMap()), QStringList({"student_id", "subject_id", "marks", "grade", "position"}));
    EXPECT_EQ(keys(SchoolSubject().toMap()), QStringList({"class_id", "name", "max_marks", "order_index"}));
    EXPECT_EQ(keys(SchoolClass().toMap()), QStringList({"name", "order_index", "exam_title", "exam_year", "exam_term",
                                                        "closing_date", "opening_date"}));
    EXPECT_EQ(keys(SchoolStream().toMap()), QStringList({"class_id", "name"}));

    // Integers go out as integers and reals as reals, so SQLite stores them as such.
    const RowValues subject = SchoolSubject().toMap();
    // Without an id the positions follow the list checked above: 0 is class_id and 2 is max_marks.
    EXPECT_EQ(subject[0].second.typeId(), QMetaType::LongLong);
    EXPECT_EQ(subject[2].second.typeId(), QMetaType::Double);
}

// The three parts are joined with one space between each, empty or not, and only then trimmed. "
// Asha", "" and "Mollel " join to " Asha  Mollel ", and trimming leaves the two inner spaces in
// place.
TEST(Records, FullNameJoinsWithSingleSpacesAndTrimsOnlyTheEnds)
{
    const struct {
        const char* name;
        const char* middle;
        const char* surname;
        const char* expected;
    } cases[] = {
        {"Asha", "Neema", "Mollel", "Asha Neema Mollel"},
        {"Asha", "", "Mollel", "Asha  Mollel"},
        {"", "", "Mollel", "Mollel"},
        {"Asha", "", "", "Asha"},
        {" Asha", "", "Mollel ", "Asha  Mollel"},
    };
    for (const auto& c : cases) {
        StudentRecord s;
        s.name = QString::fromUtf8(c.name);
        s.middle_name = QString::fromUtf8(c.middle);
        s.surname = QString::fromUtf8(c.surname);
        EXPECT_EQ(s.fullName(), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// The port takes no part in the answer: with 0 the setup still counts as complete.
TEST(Records, EmailSetupNeedsAllFourFieldsWhateverThePort)
{
    SchoolProfile p;
    p.backup_email = QStringLiteral("office@example.org");
    p.smtp_server = QStringLiteral("mail.example.org");
    p.smtp_user = QStringLiteral("office");
    p.smtp_password = QStringLiteral("secret");
    p.smtp_port = 0;
    EXPECT_TRUE(p.hasEmailSetup());
    // Walks over pointers to members so that each required field is blanked in turn.
    for (QString SchoolProfile::*field : {&SchoolProfile::backup_email, &SchoolProfile::smtp_server,
                                          &SchoolProfile::smtp_user, &SchoolProfile::smtp_password}) {
        // A fresh copy each time means exactly one field is empty, so a field that was not looked
        // at would show up.
        SchoolProfile missing = p;
        missing.*field = QString();
        EXPECT_FALSE(missing.hasEmailSetup());
    }
}

// Whether a mark is whole is decided on the stored value, not on the rounded text. 50 gives "50",
// but 49.95 is not whole, so it is rounded to one decimal and keeps it as "50.0".
TEST(Records, MarksTextShowsWholeNumbersBareAndOthersToOneDecimal)
{
    const struct {
        double marks;
        const char* text;
    } cases[] = {{0, "0"}, {50, "50"}, {45.0, "45"}, {45.5, "45.5"}, {12.34, "12.3"}, {49.95, "50.0"}, {37.5, "37.5"}};
    for (const auto& c : cases) {
        StudentMark m;
        m.marks = c.marks;
        EXPECT_EQ(m.marksText(), QString::fromLatin1(c.text)) << c.marks;
    }
}
