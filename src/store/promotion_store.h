#pragma once

#include "models/former_student.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Every statement of a promotion at the year's end: the promotions and
// promotion_moves tables, pupils moved between classes or out of students into
// former_students and back, and the fingerprint that tells whether anything changed
// since. The rules (what may move, when an undo is allowed) are PromotionService's.
// Runs on the records file's connection; every failure throws DatabaseError. The
// writes here are single steps: the caller holds the one transaction around a whole
// promotion or undo.
class PromotionStore {
public:
    struct Promotion {
        qint64 id = 0;
        QString madeAt;       // local ISO-8601 time
        QString fingerprint;  // of students and student_marks right after it
        bool undone = false;
    };
    // One pupil's step in a promotion. A pupil who left school has to_class and
    // to_stream ''.
    struct Move {
        qint64 studentId = 0;
        QString fromClass;
        QString fromStream;
        QString toClass;
        QString toStream;
        bool leftSchool = false;
        // The ids of the class and stream the pupil left; 0 when not known (a move
        // recorded before they were kept, or a stream that was not one of the class's).
        qint64 fromClassId = 0;
        qint64 fromStreamId = 0;
        // The remarks typed for the pupil that the promotion cleared; none where the
        // remark followed its grade's default. Read back by moves(); movePupil and
        // moveToFormer take them from student_remarks themselves.
        std::optional<QString> classTeacherRemark;
        std::optional<QString> headTeacherRemark;
    };
    // How many pupils of a promotion went into one class, or left school (toClass '').
    struct Arrivals {
        QString toClass;
        bool leftSchool = false;
        int pupils = 0;
    };

    // The names of the classes (in class order: order_index, then id) of which at
    // least one pupil (class_name equal to the class's name) has a student_marks row:
    // the classes whose current exam has marks.
    static QStringList classesWithMarks();

    // A SHA-256 digest (hex) over every students row (id, number, names, sex, class,
    // stream, results, created_at and updated_at, by id) and every student_marks row
    // (every column, by id). Any pupil or mark changed, added or removed changes it;
    // the 21 fixed-subject columns nobody reads or writes are left out.
    static QString fingerprint();

    // The promotion with the highest id, or none.
    static std::optional<Promotion> latest();
    static qint64 insertPromotion(const QString& madeAt);
    static void setFingerprint(qint64 promotionId, const QString& fingerprint);
    static void markUndone(qint64 promotionId);

    // Gives the pupil the class and stream and records the move (the remarks it
    // keeps included); the pupil's typed remarks (of the exam of the class left) are
    // removed.
    static void movePupil(qint64 promotionId, const Move& move);
    // Copies the pupil row into former_students (same id, number, names, class and
    // stream as it left, results and time stamps) with left_at and the promotion's id,
    // removes it from students with its typed remarks, and records the move
    // (left_school 1; the class and stream names as the row had them, the ids as
    // `move` gives them, and the remarks). Returns false, writing nothing, when no
    // pupil has the id.
    static bool moveToFormer(qint64 promotionId, const Move& move, const QString& leftAt);
    // The moves of a promotion in the order they were made.
    static std::vector<Move> moves(qint64 promotionId);
    // The pupils of a promotion by where they went: each class they moved into, then
    // leaving school, in the order of the first move of each.
    static std::vector<Arrivals> arrivals(qint64 promotionId);
    // How many pupils the promotion moved or let leave have typed remarks now (a
    // remark row with at least one text): remarks typed since, as it cleared theirs.
    static int pupilsWithRemarksSince(qint64 promotionId);

    // Gives a pupil back the class and stream it had before the promotion.
    static void restoreClass(qint64 studentId, const QString& className, const QString& stream);
    // Puts the former pupil that the promotion moved out back into students, the row
    // as it was (same id and number), and removes it from former_students. Returns
    // false, writing nothing, when former_students holds no such pupil of that
    // promotion.
    static bool restoreFormer(qint64 promotionId, qint64 studentId);
    // Gives the pupil back the remarks a move kept; a move that kept none writes nothing.
    static void restoreRemarks(const Move& move);

    // Every former pupil, ORDER BY no.
    static std::vector<FormerStudent> formerStudents();
};
