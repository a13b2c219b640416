#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What a promotion at the year's end will do, built by PromotionService::buildPlan and
// changed by the user before it runs: each class moves to a target class (by default
// the next one in class order; the last class leaves school), and each of its pupils
// moves with it, is kept back (stays in its class and stream) or leaves school.
//
// A moving pupil takes the stream of the target class with the same name (compared
// as SchoolNames::same, the target's spelling stored); where the target has streams
// and none of that name, no stream is guessed: the plan stays incomplete until one is
// chosen for the pupil (chooseStream). A target with no streams keeps the pupil's own
// stream, as a class change in the registration form does. Plain value: no store access.
class PromotionPlan {
public:
    enum class Fate { Moves, KeptBack, Leaves };
    // What happens to a pupil once the plan runs: its fate, with Moves of a class
    // whose target is "leaves school" meaning it leaves.
    enum class Outcome { Moves, KeptBack, Leaves };

    // A class of the school as a target: its id, name and streams.
    struct SchoolClassInfo {
        qint64 id = 0;
        QString name;
        QStringList streams;
    };
    struct Pupil {
        qint64 id = 0;
        qint64 no = 0;
        QString name;    // full name
        QString stream;  // its stream now
        Fate fate = Fate::Moves;
        // Its stream in the target class; none while one must still be chosen.
        std::optional<QString> targetStream;
    };
    struct ClassPlan {
        qint64 classId = 0;
        QString name;
        std::optional<qint64> target;  // none: its pupils leave school
        std::vector<Pupil> pupils;     // by number
    };
    // The preview's counts. `intoClass` counts the pupils each target class receives,
    // in class order, classes receiving none left out.
    struct Counts {
        int moving = 0;
        int keptBack = 0;
        int leaving = 0;
        int streamsToChoose = 0;  // moving pupils still without a target stream
        std::vector<std::pair<QString, int>> intoClass;
    };

    PromotionPlan() = default;
    // `schoolClasses` every class in class order; `plans` one per class, each target
    // already set and the pupils' target streams unresolved (resolved here);
    // `basedOn` the fingerprint of the pupils and marks the plan was read from.
    PromotionPlan(std::vector<SchoolClassInfo> schoolClasses, std::vector<ClassPlan> plans, QString basedOn);

    const std::vector<SchoolClassInfo>& schoolClasses() const { return m_schoolClasses; }
    const std::vector<ClassPlan>& classes() const { return m_plans; }
    const QString& basedOn() const { return m_basedOn; }
    // The class with this id among schoolClasses(), or none.
    const SchoolClassInfo* schoolClass(qint64 classId) const;

    // Sets where class `classIndex` moves (none: its pupils leave school). Its moving
    // pupils' target streams are resolved again for the new target (a choice made for
    // the old target is dropped). A target that is the class itself or no class of
    // the school is refused (false, nothing changed).
    bool setTarget(size_t classIndex, std::optional<qint64> targetClassId);
    void setFate(size_t classIndex, size_t pupilIndex, Fate fate);
    // Chooses the pupil's stream in its class's target; false (nothing changed) when
    // the stream is not one of the target's.
    bool chooseStream(size_t classIndex, size_t pupilIndex, const QString& stream);

    // Takes over the choices made in `earlier`, a plan of this school read before
    // (for example before the open exams were closed), where they still apply: each
    // class's target while it is still a class of the school, each pupil's fate, and
    // each stream chosen for a pupil while it is a stream of the pupil's target.
    // Classes and pupils are matched by id; classes and pupils that `earlier` did not
    // have keep this plan's defaults.
    void keepChoicesOf(const PromotionPlan& earlier);

    Outcome outcome(size_t classIndex, size_t pupilIndex) const;
    // The pupil moves and its target has streams, none of them named as its own: the
    // screen offers the target's streams for it.
    bool needsStreamChoice(size_t classIndex, size_t pupilIndex) const;
    // The streams of the class's target (empty when it leaves school or has none).
    QStringList targetStreams(size_t classIndex) const;

    Counts counts() const;
    // '' when the plan can run; otherwise why not, in plain words ("Choose a stream
    // for 3 pupils: their stream does not exist in the class they move to.").
    QString incompleteReason() const;

private:
    void resolveStreams(ClassPlan& plan);

    std::vector<SchoolClassInfo> m_schoolClasses;
    std::vector<ClassPlan> m_plans;
    QString m_basedOn;
};
