/*
 * Runs the profile, structure, pupil and marks stores, and the dashboard's grade counts, against a
 * temporary SQLite database. The expectations rest on what that database holds at the start: a
 * school profile, one class, "Standard VII", with seven subjects, and no pupils. A test writes
 * through one store and reads back through it or another. Where a store's own reading could hide
 * leftover rows, the test counts them with plain SQL over RecordsFile::connection(). Pupils are
 * tied to a class by its name and marks to a pupil by the id that insert returns, and several
 * tests turn on that difference.
 */
#include "analysis/dashboard_figures.h"
#include "models/database_error.h"
#include "platform/clock.h"
#include "platform/password_hasher.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The id stays unset, since PupilStore::insert hands it out, and so does the overall grade. The
// class is given as text and need not exist as a class row. A total of 0 stands for a pupil
// without marks.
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

// GoogleTest builds a new fixture object for each test, so m_temp is constructed before the test's
// body and destroyed after it, and no test sees another's rows.
class Store : public ::testing::Test {
protected:
    // Takes whichever class is listed first, so a test that adds, removes or renames classes
    // should fetch the id before it does so. At least one class must exist, as front() of an empty
    // list is undefined.
    qint64 seededClassId() { return *StructureStore::classes().front().id; }
    std::vector<SchoolSubject> seededSubjects() { return StructureStore::subjects(seededClassId()); }

    // Stores one mark per subject for the pupil.
    void giveMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects, double marks)
    {
        // The subjects must come from the store, because their ids are dereferenced. The grade is
        // "A" whatever the mark, so tests using this helper can't draw anything from grades.
        std::vector<StudentMark> list;
        for (const SchoolSubject& subject : subjects) {
            StudentMark m;
            m.student_id = studentId;
            m.subject_id = *subject.id;
            m.marks = marks;
            m.grade = QStringLiteral("A");
            list.push_back(m);
        }
        MarksStore::replace(studentId, list);
    }

    TempDatabase m_temp;
};

TEST_F(Store, ProfileIsInsertedWhenTheTableIsEmpty)
{
    // The database starts with a profile, so the row has to go first for save() to meet an empty
    // table.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile"));
    EXPECT_FALSE(ProfileStore::first().has_value());
    SchoolProfile profile;
    profile.school_name = QStringLiteral("Mlimani Primary");
    ProfileStore::save(profile);
    const auto stored = ProfileStore::first();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->id.has_value());
    EXPECT_EQ(stored->school_name, QStringLiteral("Mlimani Primary"));
    // Not set above: the port comes from a default.
    EXPECT_EQ(stored->smtp_port, 587);
}

TEST_F(Store, SaveProfileKeepsHashesAndHashesNewPasswords)
{
    SchoolProfile profile = *ProfileStore::first();
    profile.app_password = QStringLiteral("kilimanjaro");
    ProfileStore::save(profile);
    const QString firstHash = ProfileStore::first()->app_password;
    EXPECT_TRUE(PasswordHasher::isHash(firstHash));
    EXPECT_TRUE(PasswordHasher::matches(QStringLiteral("kilimanjaro"), firstHash));

    // Written back as read: the same hash, not a hash of the hash.
    ProfileStore::save(*ProfileStore::first());
    EXPECT_EQ(ProfileStore::first()->app_password, firstHash);

    // Empty keeps the stored password.
    profile.app_password.clear();
    // This copy was read before the password was hashed. The changed phone shows that the save did
    // go through, although the empty password left the hash alone.
    profile.phone = QStringLiteral("0711 000000");
    ProfileStore::save(profile);
    EXPECT_EQ(ProfileStore::first()->app_password, firstHash);
    EXPECT_EQ(ProfileStore::first()->phone, QStringLiteral("0711 000000"));
}

TEST_F(Store, GradeDistributionAlwaysHoldsTheSevenKeysInOrder)
{
    auto keysOf = [](const QList<QPair<QString, int>>& d) {
        QStringList keys;
        for (const auto& pair : d)
            keys << pair.first;
        return keys;
    };
    // The last key, the empty string, collects pupils who have no overall grade.
    const QStringList seven{"A", "B", "C", "D", "E", "INC.", ""};
    auto empty = DashboardFigures::gradeDistribution();
    EXPECT_EQ(keysOf(empty), seven);
    for (const auto& pair : empty)
        EXPECT_EQ(pair.second, 0);

    PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    StudentRecord graded = pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII"), 200);
    graded.overall_grade = QStringLiteral("B");
    PupilStore::insert(graded);
    // The same record goes in again under new numbers: pupils 2 and 3 get B, pupil 4 gets X.
    graded.no = 3;
    PupilStore::insert(graded);
    graded.no = 4;
    graded.overall_grade = QStringLiteral("X");
    PupilStore::insert(graded);

    const auto d = DashboardFigures::gradeDistribution();
    // X is none of the seven keys, so it is added after them at index 7 and the fixed indexes stay
    // valid.
    EXPECT_EQ(keysOf(d), seven + QStringList{"X"});
    EXPECT_EQ(d[1].second, 2);  // B
    EXPECT_EQ(d[6].second, 1);  // never saved
    EXPECT_EQ(d[7].second, 1);
}

TEST_F(Store, CountsAndListOrder)
{
    // Inserted as 7, 2, 5 and expected back as 2, 5, 7. No mark rows are stored, so countWithMarks
    // has only the totals to go by: 120 and 0.5 count, 0 doesn't.
    PupilStore::insert(pupil(7, QStringLiteral("Neema"), QStringLiteral("Standard VII"), 120));
    PupilStore::insert(pupil(2, QStringLiteral("Asha"), QStringLiteral("Standard VI")));
    PupilStore::insert(pupil(5, QStringLiteral("Baraka"), QStringLiteral("Standard VII"), 0.5));
    EXPECT_EQ(PupilStore::count(), 3);
    EXPECT_EQ(PupilStore::countWithMarks(), 2);
    const auto all = PupilStore::all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].no, 2);
    EXPECT_EQ(all[1].no, 5);
    EXPECT_EQ(all[2].no, 7);
}

TEST_F(Store, DeletingAPupilRemovesOnlyItsMarks)
{
    const auto subjects = seededSubjects();
    const qint64 asha = PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    const qint64 baraka = PupilStore::insert(pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII")));
    giveMarks(asha, subjects, 40);
    giveMarks(baraka, subjects, 30);
    PupilStore::remove(asha);
    EXPECT_TRUE(MarksStore::marksOf(asha).empty());
    EXPECT_EQ(MarksStore::marksOf(baraka).size(), subjects.size());
    EXPECT_EQ(PupilStore::count(), 1);
    // Counted in the table itself: of 14 rows, the 7 of the other pupil remain.
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(),
              int(subjects.size()));
}

TEST_F(Store, DeleteAllKeepsTheSchoolSetUp)
{
    const qint64 asha = PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    giveMarks(asha, seededSubjects(), 40);
    PupilStore::removeAll();
    EXPECT_EQ(PupilStore::count(), 0);
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(), 0);
    EXPECT_TRUE(ProfileStore::first().has_value());
    EXPECT_EQ(StructureStore::classes().size(), 1u);
    EXPECT_EQ(seededSubjects().size(), 7u);
}

TEST_F(Store, DeletingAClassLeavesItsPupilsAndDropsItsSubjectsMarks)
{
    const qint64 classId = seededClassId();
    SchoolClass other;
    other.name = QStringLiteral("Standard VI");
    // The new class must be listed after the seeded one, because seededSubjects() below still has
    // to find the seeded class first.
    other.order_index = 2;
    const qint64 otherId = StructureStore::insertClass(other);
    SchoolStream stream;
    stream.class_id = otherId;
    stream.name = QStringLiteral("Blue");
    StructureStore::insertStream(stream);

    const qint64 asha = PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    giveMarks(asha, seededSubjects(), 40);
    StructureStore::deleteClass(classId);

    EXPECT_EQ(StructureStore::classes().size(), 1u);
    EXPECT_TRUE(StructureStore::streams(classId).empty());
    EXPECT_TRUE(StructureStore::subjects(classId).empty());
    EXPECT_EQ(StructureStore::streams(otherId).size(), 1u);
    EXPECT_EQ(PupilStore::all().size(), 1u);
    EXPECT_TRUE(MarksStore::marksOf(asha).empty());  // their subjects are gone
    // The seven rows stay in the table, although marksOf no longer lists them once their subjects
    // are gone.
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(), 7);
}

TEST_F(Store, ClassMarksFollowTheClassCurrentName)
{
    const qint64 classId = seededClassId();
    const auto subjects = seededSubjects();
    // Number 2 is inserted before number 1, so order of insertion and order by pupil number
    // differ. The third pupil has marks in the same subjects but another class name, so 14 of the
    // 21 rows are expected.
    const qint64 second = PupilStore::insert(pupil(2, QStringLiteral("Baraka"), QStringLiteral("Standard VII")));
    const qint64 first = PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    const qint64 elsewhere = PupilStore::insert(pupil(3, QStringLiteral("Neema"), QStringLiteral("Standard VI")));
    giveMarks(second, subjects, 30);
    giveMarks(first, subjects, 40);
    giveMarks(elsewhere, subjects, 20);

    const auto marks = MarksStore::classMarks(classId);
    ASSERT_EQ(marks.size(), 2 * subjects.size());
    EXPECT_EQ(marks.front().student_id, first);  // ordered by pupil number
    EXPECT_EQ(marks.front().subject_id, *subjects.front().id);
    EXPECT_EQ(marks[subjects.size() - 1].subject_id, *subjects.back().id);
    EXPECT_EQ(marks.back().student_id, second);

    SchoolClass renamed = StructureStore::classes().front();
    renamed.name = QStringLiteral("Class Seven");
    StructureStore::updateClass(renamed);
    // Renaming a class doesn't rewrite its pupils' class_name, so no pupil matches the new name.
    EXPECT_TRUE(MarksStore::classMarks(classId).empty());
    EXPECT_EQ(PupilStore::all()[0].class_name, QStringLiteral("Standard VII"));
}

TEST_F(Store, UpdateStampsALocalIsoTime)
{
    const qint64 id = PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    auto updatedAt = [id] {
        return RecordsFile::connection()
            .scalar(QStringLiteral("SELECT updated_at FROM students WHERE id = ?"), {id})
            .toString();
    };
    EXPECT_EQ(updatedAt().length(), 19);  // SQLite's "YYYY-MM-DD HH:MM:SS" from the insert
    EXPECT_EQ(updatedAt().at(10), QLatin1Char(' '));

    // The clock has to be set before the update that reads it. The stamp then has a "T" and
    // milliseconds, 23 characters against the insert's 19, so the column can hold both forms.
    Clock::set(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7, 123)));
    StudentRecord s = PupilStore::all().front();
    s.surname = QStringLiteral("Kimaro");
    PupilStore::update(s);
    EXPECT_EQ(updatedAt(), QStringLiteral("2026-03-14T09:05:07.123"));
    EXPECT_EQ(PupilStore::all().front().surname, QStringLiteral("Kimaro"));
}

TEST_F(Store, AwkwardNamesAreStoredVerbatim)
{
    const QStringList names{QStringLiteral("O'Brien"),
                            QStringLiteral("Robert'); DROP TABLE students;--"),
                            QStringLiteral("SELECT * FROM \"classes\""),
                            QStringLiteral("Zoë Ñandú"),
                            QStringLiteral("Абебе 李雷"),
                            QStringLiteral("a;b;c")};
    // Numbers rise along the list so that all()[i] lines up with names[i].
    qint64 no = 1;
    for (const QString& name : names) {
        PupilStore::insert(pupil(no++, name, name));
        SchoolClass c;
        c.name = name;
        StructureStore::insertClass(c);
    }
    const auto all = PupilStore::all();
    ASSERT_EQ(all.size(), size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(all[i].name, names[i]);
        EXPECT_EQ(all[i].class_name, names[i]);
    }
    // Six names and the seeded class make 7.
    EXPECT_EQ(StructureStore::classes().size(), size_t(names.size()) + 1);
}

TEST_F(Store, CloseThenTheNextUseReopens)
{
    PupilStore::insert(pupil(1, QStringLiteral("Asha"), QStringLiteral("Standard VII")));
    RecordsFile::close();
    EXPECT_FALSE(RecordsFile::isOpen());
    EXPECT_TRUE(ProfileStore::first().has_value());
    EXPECT_TRUE(RecordsFile::isOpen());
    // The pupil is still there, so the reopened file is the same one.
    EXPECT_EQ(PupilStore::count(), 1);
    RecordsFile::close();
    RecordsFile::close();  // closing twice is harmless
}

TEST_F(Store, UpdatesAndDeletesOfMissingRowsChangeNothing)
{
    // No row has the id 999. The seven subjects counted below also show that an update doesn't
    // insert what it can't find.
    SchoolSubject ghost;
    ghost.id = 999;
    ghost.name = QStringLiteral("Ghost");
    StructureStore::updateSubject(ghost);
    StructureStore::deleteSubject(999);
    PupilStore::remove(999);
    StructureStore::deleteClass(999);
    EXPECT_EQ(seededSubjects().size(), 7u);
    EXPECT_EQ(StructureStore::classes().size(), 1u);
}

}  // namespace
