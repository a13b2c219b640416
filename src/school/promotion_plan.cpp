/*
 * Works out, in memory, where each pupil goes and which stream it gets from its class's target and
 * its own fate. Target streams are derived: the constructor and setTarget recompute them through
 * resolveStreams, and chooseStream then overrides single ones, so a target has to be set before
 * the streams chosen for it. The preview figures and the reason a plan cannot run yet are computed
 * afresh on each call, with outcome() as the one rule for who moves and who leaves.
 */
#include "school/promotion_plan.h"

#include "pupils/school_names.h"

#include <QCoreApplication>

PromotionPlan::PromotionPlan(std::vector<SchoolClassInfo> schoolClasses, std::vector<ClassPlan> plans, QString basedOn)
    : m_schoolClasses(std::move(schoolClasses)), m_plans(std::move(plans)), m_basedOn(std::move(basedOn))
{
    for (ClassPlan& plan : m_plans)
        resolveStreams(plan);
}

const PromotionPlan::SchoolClassInfo* PromotionPlan::schoolClass(qint64 classId) const
{
    for (const SchoolClassInfo& info : m_schoolClasses) {
        if (info.id == classId)
            return &info;
    }
    return nullptr;
}

// Fills targetStream whatever the pupil's fate, so one set back to Moves later has it ready. With
// target streams East and West, a pupil in East gets East and one in North gets none, which
// counts() reports as a stream still to choose if the pupil moves.
void PromotionPlan::resolveStreams(ClassPlan& plan)
{
    const SchoolClassInfo* target = plan.target ? schoolClass(*plan.target) : nullptr;
    for (Pupil& pupil : plan.pupils) {
        pupil.targetStream.reset();
        if (!target)
            continue;
        if (target->streams.isEmpty()) {
            pupil.targetStream = pupil.stream;
            continue;
        }
        for (const QString& stream : target->streams) {
            if (SchoolNames::same(stream, pupil.stream)) {
                pupil.targetStream = stream;
                break;
            }
        }
    }
}

bool PromotionPlan::setTarget(size_t classIndex, std::optional<qint64> targetClassId)
{
    if (classIndex >= m_plans.size())
        return false;
    ClassPlan& plan = m_plans[classIndex];
    // Having no target passes this test: that is how a class is set to leave school.
    if (targetClassId && (*targetClassId == plan.classId || !schoolClass(*targetClassId)))
        return false;
    plan.target = targetClassId;
    resolveStreams(plan);
    return true;
}

void PromotionPlan::setFate(size_t classIndex, size_t pupilIndex, Fate fate)
{
    if (classIndex < m_plans.size() && pupilIndex < m_plans[classIndex].pupils.size())
        m_plans[classIndex].pupils[pupilIndex].fate = fate;
}

bool PromotionPlan::chooseStream(size_t classIndex, size_t pupilIndex, const QString& stream)
{
    if (classIndex >= m_plans.size() || pupilIndex >= m_plans[classIndex].pupils.size())
        return false;
    // An exact match, unlike the comparison in resolveStreams, so the value stored is the target's
    // own spelling. A target without streams refuses every choice, as its list is empty.
    if (!targetStreams(classIndex).contains(stream))
        return false;
    m_plans[classIndex].pupils[pupilIndex].targetStream = stream;
    return true;
}

void PromotionPlan::keepChoicesOf(const PromotionPlan& earlier)
{
    for (size_t c = 0; c < m_plans.size(); ++c) {
        const ClassPlan* before = nullptr;
        for (const ClassPlan& candidate : earlier.m_plans) {
            if (candidate.classId == m_plans[c].classId)
                before = &candidate;
        }
        if (!before)
            continue;
        // Done before the pupils' streams, because resolving the target again would wipe a stream
        // already carried over.
        setTarget(c, before->target);  // refused, and the default kept, for a class gone
        for (size_t p = 0; p < m_plans[c].pupils.size(); ++p) {
            Pupil& pupil = m_plans[c].pupils[p];
            for (const Pupil& was : before->pupils) {
                if (was.id != pupil.id)
                    continue;
                pupil.fate = was.fate;
                // When this is refused, the stream just resolved for this plan's target stays in
                // place.
                if (was.targetStream)
                    chooseStream(c, p, *was.targetStream);
            }
        }
    }
}

// at() throws std::out_of_range for a bad index, where the setters ignore or refuse it.
PromotionPlan::Outcome PromotionPlan::outcome(size_t classIndex, size_t pupilIndex) const
{
    const ClassPlan& plan = m_plans.at(classIndex);
    switch (plan.pupils.at(pupilIndex).fate) {
    case Fate::KeptBack:
        return Outcome::KeptBack;
    case Fate::Leaves:
        return Outcome::Leaves;
    case Fate::Moves:
        break;
    }
    return plan.target ? Outcome::Moves : Outcome::Leaves;
}

bool PromotionPlan::needsStreamChoice(size_t classIndex, size_t pupilIndex) const
{
    if (outcome(classIndex, pupilIndex) != Outcome::Moves)
        return false;
    const QStringList streams = targetStreams(classIndex);
    if (streams.isEmpty())
        return false;
    // The pupil's present stream is compared, not targetStream, so the answer stays true after a
    // choice and the choice can still be changed.
    const QString& own = m_plans.at(classIndex).pupils.at(pupilIndex).stream;
    for (const QString& stream : streams) {
        if (SchoolNames::same(stream, own))
            return false;
    }
    return true;
}

QStringList PromotionPlan::targetStreams(size_t classIndex) const
{
    const ClassPlan& plan = m_plans.at(classIndex);
    const SchoolClassInfo* target = plan.target ? schoolClass(*plan.target) : nullptr;
    return target ? target->streams : QStringList();
}

PromotionPlan::Counts PromotionPlan::counts() const
{
    Counts counts;
    // One tally per entry of m_schoolClasses, at the same index, which gives intoClass its class
    // order.
    std::vector<int> into(m_schoolClasses.size(), 0);
    for (size_t c = 0; c < m_plans.size(); ++c) {
        for (size_t p = 0; p < m_plans[c].pupils.size(); ++p) {
            switch (outcome(c, p)) {
            case Outcome::KeptBack:
                ++counts.keptBack;
                break;
            case Outcome::Leaves:
                ++counts.leaving;
                break;
            case Outcome::Moves:
                ++counts.moving;
                if (!m_plans[c].pupils[p].targetStream)
                    ++counts.streamsToChoose;
                for (size_t i = 0; i < m_schoolClasses.size(); ++i) {
                    // The target can be dereferenced here because outcome() gives Moves only when
                    // there is one.
                    if (m_schoolClasses[i].id == *m_plans[c].target) {
                        ++into[i];
                        break;
                    }
                }
                break;
            }
        }
    }
    for (size_t i = 0; i < m_schoolClasses.size(); ++i) {
        if (into[i] > 0)
            counts.intoClass.emplace_back(m_schoolClasses[i].name, into[i]);
    }
    return counts;
}

QString PromotionPlan::incompleteReason() const
{
    // Missing streams are reported first. A plan with only leavers can run; one in which every
    // pupil is kept back cannot.
    const Counts figures = counts();
    if (figures.streamsToChoose == 1)
        return QCoreApplication::translate(
            "PromotionPlan", "Choose a stream for 1 pupil: its stream does not exist in the class it moves to.");
    if (figures.streamsToChoose > 1)
        return QCoreApplication::translate(
                   "PromotionPlan",
                   "Choose a stream for %1 pupils: their stream does not exist in the class they move to.")
            .arg(figures.streamsToChoose);
    if (figures.moving == 0 && figures.leaving == 0)
        return QCoreApplication::translate("PromotionPlan", "No pupil moves or leaves school in this plan.");
    return {};
}
