#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The exam of a class that a marks grid, a marks form, the Remarks view or a marks
// import was opened on (or checked against), so that what it saves goes into that
// exam or nowhere. A class's current exam is told apart by its newest closed exam:
// closing adds an exam row, and exam ids only grow (a reopening removes the row, and
// its id is never given again), so the current exam is the same one exactly while the
// id of the class's newest closed exam (0 while it has closed none) is what it was
// when the work was opened: work opened before a close that was then reopened saves
// into the reopened exam, which is the one it was opened on. Renaming the class, its exam's title
// or term, its pupils or subjects does not make another exam.
//
// Noted before (or in the same read as) what the work shows, and confirmed inside the
// save's own write transaction, so no close can come between the confirmation and
// the commit. Every function throws DatabaseError when the records cannot be read.
class OpenedExam {
public:
    // What was opened, for the words of a refusal.
    enum class Work {
        Marks,    // the marks grid or a pupil's marks form
        Remarks,  // the Remarks view
        Import,   // a marks file checked for import
    };

    // The class's current exam as it is now.
    static OpenedExam of(qint64 classId);
    // The same for the class of this name; no value when no class has it.
    static std::optional<OpenedExam> ofClassNamed(const QString& className);

    qint64 classId() const { return m_classId; }
    // The id of the class's newest closed exam when the work was opened; 0 for none.
    qint64 latestClosedId() const { return m_latestClosed; }

    // Inside the caller's write transaction: returns when the class's current exam is
    // still this one; otherwise throws ExamClosedMeanwhile with a sentence naming the
    // class, the exam that closed (the first closed since, as its documents head it)
    // and the class's current exam, and saying what to do for this kind of work
    // ("Open the class again ...", "Check the file again ..."). When the exam the class
    // had closed last is gone (reopened since, or older records restored) the sentence
    // says that the exam now current became current again and the work was meant for
    // the one after it. A class that is gone has closed nothing more: its own check
    // (the save's) decides.
    void confirmCurrent(Work work) const;

    // The heading the documents of the class's current exam print ("MID-TERM
    // EXAMINATION - Term 2 - 2026"); '' when the class is gone.
    static QString currentHeading(qint64 classId);

private:
    OpenedExam(qint64 classId, qint64 latestClosed) : m_classId(classId), m_latestClosed(latestClosed) {}

    qint64 m_classId = 0;
    qint64 m_latestClosed = 0;
};
