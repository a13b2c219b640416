#pragma once

#include "models/former_student.h"
#include "school/promotion_plan.h"

#include <QString>
#include <QStringList>
#include <vector>

// Promotion at the year's end and its undo. Pupils keep their ids (their closed exams
// are linked by id), numbers and names; a moving pupil changes only class_name and
// stream; a pupil who leaves school moves from students to former_students. Both run
// in ONE write transaction each: a failure or a crash half-way leaves the file wholly
// promoted or wholly not. Failures of the file throw DatabaseError; a promotion or undo
// that may not run throws PromotionRefusal with the reason, having written nothing.
class PromotionService {
public:
    // Every class in class order (order_index, then id: the order set on the Classes
    // tab, ClassOrder) with its pupils (by number),
    // each class's target the next class and the last class's "leaves school". Pupils
    // belong to a class by name; where two classes share a name, the first in class
    // order lists them. Read at one moment, with the fingerprint of that moment.
    static PromotionPlan buildPlan();

    // The classes whose current exam has marks (a pupil of the class has a mark row),
    // in class order: a promotion waits until each is closed.
    static QStringList classesWithOpenExams();
    // What the user is told while classesWithOpenExams() is not empty.
    static QString openExamsReason(const QStringList& classNames);

    struct Result {
        qint64 promotionId = 0;
        int moved = 0;
        int keptBack = 0;
        int left = 0;
    };
    // Runs the plan. Refused when a class's current exam has marks, when the plan is
    // incomplete (PromotionPlan::incompleteReason), when pupils or marks changed since
    // the plan was read (its fingerprint), or when a target class or chosen stream no
    // longer exists. Records the promotion, each pupil's move (with the ids of the
    // class and stream it left, and the remarks typed for it, which the move clears),
    // and the fingerprint of students and student_marks right after it.
    static Result promote(const PromotionPlan& plan);

    struct UndoCheck {
        bool allowed = false;
        QString reason;  // why not, when not allowed
        QString madeAt;  // the latest promotion's time, '' when there is none
    };
    // Whether the latest promotion may be undone: there is one, it is not undone yet,
    // students and student_marks still hold exactly what they held right after it
    // (no pupil or mark changed, added or removed), no remark has been typed since for
    // a pupil it moved or let leave, and every class and stream its pupils came from
    // is still there to take them back. Only the latest can be undone.
    //
    // A class or stream is found by the id it had at the promotion, so one renamed
    // since (an emptied class; renaming a class with pupils renames them and so
    // changes the pupils) takes its pupils back under its new name. One deleted since
    // is replaced by a class (or a stream of the class) named as it was then; with
    // neither, the reason names it, says how many pupils it held and what to do.
    static UndoCheck undoCheck();
    // Puts every pupil of the latest promotion back in the class and stream it came
    // from, as undoCheck finds them (leavers back into students with the same id,
    // number and row), gives back the remarks the promotion cleared, exactly as they
    // were, and marks the promotion undone; refused as undoCheck says, writing
    // nothing. Returns how many pupils were put back.
    static int undo();
    // What the latest promotion did, in one sentence: "Pupils promoted on 1 Dec 2026,
    // 09:00: 158 moved up (118 into Std 6, 40 into Std 7), 40 left school." '' when no
    // promotion has been made.
    static QString lastPromotionText();

    // Every pupil who left school at a promotion, by number.
    static std::vector<FormerStudent> formerStudents();

    // "1 Dec 2026, 09:00" and "1 Dec 2026" for a stored time text; the text itself
    // when it cannot be read.
    static QString shownTime(const QString& isoText);
    static QString shownDate(const QString& isoText);
};
