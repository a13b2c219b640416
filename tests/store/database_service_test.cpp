/*
 * Exercises DatabaseService against a temporary database: the profile, classes, streams, subjects,
 * pupils and marks. The tests write through the service and read back through it, and turn to raw
 * SQL where the service's own answer would not show what the tables hold. Several rely on the
 * starting data, which is one class, "Standard VII", with seven subjects. Pupils are tied to a
 * class by its name and marks to a subject by its id, and the tests on deleting and renaming turn
 * on that difference.
 */
#include "models/database_error.h"
#include "platform/clock.h"
#include "platform/password_hasher.h"
#include "store/database_service.h"
#include "temp_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Leaves the id and overall grade unset; tests take the id from what insert returns. The total is
// stored as given and isn't worked out from marks.
StudentRecord pupil(qint64 no, const QString& name, const QString& className, double total = 0)
{
    StudentRecord s;
    s.no = no;
    s.name = name;
    s.surname = QStringLiteral("Mollel");
    s.class_name = className;
    s.stream = QStringLiteral("A");
    s.total = total;
    return s;
}

// GoogleTest makes a new fixture object for each test, so each one gets its own m_temp and records
// don't carry over.
class Store : public ::testing::Test {
protected:
    // Needs at least one class in the database, since it takes the first without checking.
    qint64 seededClassId() { return *DatabaseService::getClasses().front().id; }
    std::vector<SchoolSubject> seededSubjects() { return DatabaseService::getSubjects(seededClassId()); }

    // Stores one mark per subject for the pupil.
    void giveMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects, double marks)
    {
        std::vector<StudentMark> list;
        for (const SchoolSubject& subject : subjects) {
            StudentMark m;
            m.student_id = studentId;
            m.subject_id = *subject.id;
            m.marks = marks;
            m.grade = QStringLiteral("A");
            list.push_back(m);
        }
        DatabaseService::saveMarks(studentId, list);
    }

    TempDatabase m_temp;
};

}  // namespace

TEST_F(Store, ProfileIsInsertedWhenTheTableIsEmpty)
{
    // The starting data includes a profile, so it must go first for saveProfile to take the insert
    // path instead of updating a row.
    DatabaseService::database().execute(QStringLiteral("DELETE FROM school_profile"));
    EXPECT_FALSE(DatabaseService::getProfile().has_value());
    SchoolProfile profile;
    profile.school_name = QStringLiteral("Mlimani Primary");
    DatabaseService::saveProfile(profile);
    const auto stored = DatabaseService::getProfile();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->id.has_value());
    EXPECT_EQ(stored->school_name, QStringLiteral("Mlimani Primary"));
    // The test never sets the port, so this checks the value a profile gets when it is left alone.
    EXPECT_EQ(stored->smtp_port, 587);
}

TEST_F(Store, SaveProfileKeepsHashesAndHashesNewPasswords)
{
    // This local copy keeps the plain password even after saving; the hash can be seen only by
    // reading the profile back.
    SchoolProfile profile = *DatabaseService::getProfile();
    profile.app_password = QStringLiteral("kilimanjaro");
    DatabaseService::saveProfile(profile);
    const QString firstHash = DatabaseService::getProfile()->app_password;
    EXPECT_TRUE(PasswordHasher::isHash(firstHash));
    EXPECT_TRUE(PasswordHasher::matches(QStringLiteral("kilimanjaro"), firstHash));

    // Written back as read: the same hash, not a hash of the hash.
    DatabaseService::saveProfile(*DatabaseService::getProfile());
    EXPECT_EQ(DatabaseService::getProfile()->app_password, firstHash);

    // Empty keeps the stored password.
    profile.app_password.clear();
    // Changing another field shows that the save did write the row, so the unchanged hash isn't
    // the result of a save that did nothing.
    profile.phone = QStringLiteral("0711 000000");
    DatabaseService::saveProfile(profile);
    EXPECT_EQ(DatabaseService::getProfile()->app_password, firstHash);
    EXPECT_EQ(DatabaseService::getProfile()->phone, QStringLiteral("0711 000000"));
}

TEST_F(Store, GradeDistributionAlwaysHoldsTheSevenKeysInOrder)
{
    auto keysOf = [](const QList<QPair<QString, int>>& d) {
        QStringList keys;
        for (const auto& pair : d)
            keys << pair.first;
        return keys;
    };
    // The empty key counts pupils with no overall grade. The position matters as well as the key,
    // because the checks below index the list.
    const QStringList seven{"A", "B", "C", "D", "E", "INC.", ""};
    auto empty = DatabaseService::gradeDistribution();
    EXPECT_EQ(keysOf(empty), seven);
    for (const auto& pair : empty)
        EXPECT_EQ(pair.second, 0);

    DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    StudentRecord graded = pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII"), 200);
    graded.overall_grade = QStringLiteral("B");
    DatabaseService::insert(graded);
    graded.no = 3;
    DatabaseService::insert(graded);
    graded.no = 4;
    // A grade outside the seven isn't dropped: it gets an entry of its own after them, at index 7.
    graded.overall_grade = QStringLiteral("X");
    DatabaseService::insert(graded);

    const auto d = DatabaseService::gradeDistribution();
    EXPECT_EQ(keysOf(d), seven + QStringList{"X"});
    // Pupils 2 and 3 both hold B, which gives 2 at index 1; Asha has no grade and is the single
    // one at index 6.
    EXPECT_EQ(d[1].second, 2);  // B
    EXPECT_EQ(d[6].second, 1);  // never saved
    EXPECT_EQ(d[7].second, 1);
}

TEST_F(Store, CountsAndListOrder)
{
    // Numbers go in as 7, 2, 5 and must come back as 2, 5, 7, so neither insertion order nor name
    // order would pass.
    DatabaseService::insert(pupil(7, QStringLiteral("Neema"), QStringLiteral("Standard VII"), 120));
    DatabaseService::insert(pupil(2, QStringLiteral("Asha"), QStringLiteral("Standard VI")));
    DatabaseService::insert(pupil(5, QStringLiteral("Baraka"), QStringLiteral("Standard VII"), 0.5));
    EXPECT_EQ(DatabaseService::count(), 3);
    // Having marks is judged by the total: 120 and 0.5 count, Asha's 0 doesn't. No mark rows exist
    // in this test.
    EXPECT_EQ(DatabaseService::countWithMarks(), 2);
    const auto all = DatabaseService::getAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].no, 2);
    EXPECT_EQ(all[1].no, 5);
    EXPECT_EQ(all[2].no, 7);
}

TEST_F(Store, DeletingAPupilRemovesOnlyItsMarks)
{
    const auto subjects = seededSubjects();
    const qint64 asha = DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    const qint64 baraka = DatabaseService::insert(pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII")));
    giveMarks(asha, subjects, 40);
    giveMarks(baraka, subjects, 30);
    DatabaseService::deleteStudent(asha);
    EXPECT_TRUE(DatabaseService::getMarks(asha).empty());
    EXPECT_EQ(DatabaseService::getMarks(baraka).size(), subjects.size());
    EXPECT_EQ(DatabaseService::count(), 1);
    // Counting the table directly would also reveal leftover rows of the deleted pupil that
    // getMarks might not return.
    EXPECT_EQ(DatabaseService::database().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(),
              int(subjects.size()));
}

TEST_F(Store, DeleteAllKeepsTheSchoolSetUp)
{
    const qint64 asha = DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    giveMarks(asha, seededSubjects(), 40);
    DatabaseService::deleteAll();
    EXPECT_EQ(DatabaseService::count(), 0);
    EXPECT_EQ(DatabaseService::database().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(), 0);
    EXPECT_TRUE(DatabaseService::getProfile().has_value());
    EXPECT_EQ(DatabaseService::getClasses().size(), 1u);
    EXPECT_EQ(seededSubjects().size(), 7u);
}

TEST_F(Store, DeletingAClassLeavesItsPupilsAndDropsItsSubjectsMarks)
{
    const qint64 classId = seededClassId();
    SchoolClass other;
    other.name = QStringLiteral("Standard VI");
    other.order_index = 2;
    // The second class and its stream are there to show that deleting one class leaves another's
    // streams alone.
    const qint64 otherId = DatabaseService::insertClass(other);
    SchoolStream stream;
    stream.class_id = otherId;
    stream.name = QStringLiteral("Blue");
    DatabaseService::insertStream(stream);

    const qint64 asha = DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    giveMarks(asha, seededSubjects(), 40);
    DatabaseService::deleteClass(classId);

    EXPECT_EQ(DatabaseService::getClasses().size(), 1u);
    EXPECT_TRUE(DatabaseService::getStreams(classId).empty());
    EXPECT_TRUE(DatabaseService::getSubjects(classId).empty());
    EXPECT_EQ(DatabaseService::getStreams(otherId).size(), 1u);
    // The pupil holds only the name of the class, so the record outlives the class.
    EXPECT_EQ(DatabaseService::getAll().size(), 1u);
    EXPECT_TRUE(DatabaseService::getMarks(asha).empty());  // their subjects are gone
    // The mark rows themselves remain, all seven of them; getMarks comes back empty because it
    // leaves out marks whose subject no longer exists.
    EXPECT_EQ(DatabaseService::database().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(), 7);
}

TEST_F(Store, ClassMarksFollowTheClassCurrentName)
{
    const qint64 classId = seededClassId();
    const auto subjects = seededSubjects();
    // Baraka is inserted before Asha although his number is higher, so ordering by row id would
    // put the wrong pupil first.
    const qint64 second = DatabaseService::insert(pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII")));
    const qint64 first = DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    const qint64 elsewhere = DatabaseService::insert(pupil(3, QStringLiteral("Neema"), QStringLiteral("Standard VI")));
    giveMarks(second, subjects, 30);
    giveMarks(first, subjects, 40);
    // Neema's marks are for the same subjects but her class name differs. Her absence from the
    // result shows that pupils are chosen by class name, not by the subjects they have marks in.
    giveMarks(elsewhere, subjects, 20);

    const auto marks = DatabaseService::getAllMarksForClass(classId);
    // With seven subjects that makes 14 marks: the first pupil's at indexes 0 to 6 in subject
    // order, then the second's.
    ASSERT_EQ(marks.size(), 2 * subjects.size());
    EXPECT_EQ(marks.front().student_id, first);  // ordered by pupil number
    EXPECT_EQ(marks.front().subject_id, *subjects.front().id);
    EXPECT_EQ(marks[subjects.size() - 1].subject_id, *subjects.back().id);
    EXPECT_EQ(marks.back().student_id, second);

    SchoolClass renamed = DatabaseService::getClasses().front();
    renamed.name = QStringLiteral("Class Seven");
    DatabaseService::updateClass(renamed);
    // Renaming the class doesn't touch the pupils, whose text still says "Standard VII", so none
    // of them match the class any more.
    EXPECT_TRUE(DatabaseService::getAllMarksForClass(classId).empty());
    EXPECT_EQ(DatabaseService::getAll()[0].class_name, QStringLiteral("Standard VII"));
}

TEST_F(Store, UpdateStampsALocalIsoTime)
{
    const qint64 id = DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    auto updatedAt = [id] {
        return DatabaseService::database()
            .scalar(QStringLiteral("SELECT updated_at FROM students WHERE id = ?"), {id})
            .toString();
    };
    EXPECT_EQ(updatedAt().length(), 19);  // SQLite's "YYYY-MM-DD HH:MM:SS" from the insert
    EXPECT_EQ(updatedAt().at(10), QLatin1Char(' '));

    // Fixing the clock makes the stamp written by update predictable to the millisecond. The
    // insert above took its time from SQLite instead.
    Clock::set(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7, 123)));
    StudentRecord s = DatabaseService::getAll().front();
    s.surname = QStringLiteral("Kimaro");
    DatabaseService::update(s);
    // The T at index 10 and the three millisecond digits tell this stamp from the insert's form,
    // which has a space there and no fraction.
    EXPECT_EQ(updatedAt(), QStringLiteral("2026-03-14T09:05:07.123"));
    EXPECT_EQ(DatabaseService::getAll().front().surname, QStringLiteral("Kimaro"));
}

TEST_F(Store, AwkwardNamesAreStoredVerbatim)
{
    // Quotes, semicolons and whole statements would break or alter any SQL that had the text
    // pasted into it; other scripts check that the encoding survives.
    const QStringList names{QStringLiteral("O'Brien"), QStringLiteral("Robert'); DROP TABLE students;--"),
                            QStringLiteral("SELECT * FROM \"classes\""), QStringLiteral("Zoë Ñandú"),
                            QStringLiteral("Абебе 李雷"), QStringLiteral("a;b;c")};
    qint64 no = 1;
    for (const QString& name : names) {
        // Numbers run from 1 in list order, and getAll sorts by number, so all[i] lines up with
        // names[i] below.
        DatabaseService::insert(pupil(no++, name, name));
        SchoolClass c;
        c.name = name;
        DatabaseService::insertClass(c);
    }
    const auto all = DatabaseService::getAll();
    ASSERT_EQ(all.size(), size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(all[i].name, names[i]);
        EXPECT_EQ(all[i].class_name, names[i]);
    }
    // The extra one is the class that was there from the start: six names give seven classes.
    EXPECT_EQ(DatabaseService::getClasses().size(), size_t(names.size()) + 1);
}

TEST_F(Store, CloseThenTheNextUseReopens)
{
    DatabaseService::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    DatabaseService::close();
    EXPECT_FALSE(DatabaseService::isOpen());
    // Reading the profile is what opens the database again; asking isOpen just before did not.
    EXPECT_TRUE(DatabaseService::getProfile().has_value());
    EXPECT_TRUE(DatabaseService::isOpen());
    // Finding the pupil again shows that the same database was reopened, not a fresh one.
    EXPECT_EQ(DatabaseService::count(), 1);
    DatabaseService::close();
    DatabaseService::close();  // closing twice is harmless
}

TEST_F(Store, UpdatesAndDeletesOfMissingRowsChangeNothing)
{
    SchoolSubject ghost;
    // No row has this id, so each call below must neither throw nor add anything; an update that
    // fell back to inserting would make eight subjects.
    ghost.id = 999;
    ghost.name = QStringLiteral("Ghost");
    DatabaseService::updateSubject(ghost);
    DatabaseService::deleteSubject(999);
    DatabaseService::deleteStudent(999);
    DatabaseService::deleteClass(999);
    EXPECT_EQ(seededSubjects().size(), 7u);
    EXPECT_EQ(DatabaseService::getClasses().size(), 1u);
}
