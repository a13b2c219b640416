/*
 * Works out the figures of a class's or a school's exam: means, grade counts, best marks, subject
 * ranks, top and most changed pupils, missing marks and the change since the previous exam. The
 * pupils and marks are first laid against one shared list of subjects, so that a subject has the
 * same index in every class and in both exams. Groups of those entries are then counted, compared
 * with their earlier counterparts and ranked. The working entries point into the caller's exams
 * and copy nothing, so those exams must stay alive and unchanged until the results, which hold
 * their own values, are built. The current exams have to be laid out before the previous ones,
 * because they alone decide which subjects exist.
 */
#include "analysis/exam_analysis.h"

#include "marks/grading.h"
#include "pupils/school_names.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A name as SchoolNames::same compares it.
QString nameKey(const QString& name) { return name.simplified().toCaseFolded(); }

// tenths / count rounded half away from zero; both at least 0, count above 0.
qint64 roundedMean(qint64 tenths, qint64 count) { return (2 * tenths + count) / (2 * count); }

// One pupil of one class's exam, with its marks by subject of the analysis.
struct Entry {
    // Points into the pupil list of the ClassExam given to prepare, as marks and progress point
    // into its other containers.
    const StudentRecord* pupil = nullptr;
    size_t classIndex = 0;
    std::vector<const StudentMark*> marks;  // by analysis subject; nullptr: no row
    const ExamProgress::Progress* progress = nullptr;
    bool marked = false;  // a mark row in a subject of its class's exam, or a total above 0

    bool hasMarks() const { return marked; }
    // A pupil graded INC. still counts as having marks, but the average stays out of the mean and
    // out of the rankings built on it.
    bool inMean() const { return hasMarks() && pupil->overall_grade != QLatin1String("INC."); }
};

// The pupils of several class exams laid against one list of subjects.
struct Prepared {
    std::vector<Entry> entries;
    // Per class, per analysis subject: some pupil of the class has a row in it.
    std::vector<std::vector<bool>> offered;
    // Indexed by Entry::classIndex. More than one name here also makes groupOf add the class to
    // the names of the best pupils.
    std::vector<QString> classNames;
};

// The names and keys run in parallel: position i of both is the analysis subject i, the index used
// for Entry::marks, Prepared::offered and Group::subjects.
struct SubjectList {
    QStringList names;
    std::vector<QString> keys;

    // The index of the subject of this name, added at the end when `add` and new.
    std::optional<size_t> indexOf(const QString& name, bool add)
    {
        // Classes may spell a subject differently in case or spacing: " Home  Science" and "HOME
        // SCIENCE" both give the key "home science" and so share one index.
        const QString key = nameKey(name);
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end())
            return size_t(found - keys.begin());
        if (!add)
            return std::nullopt;
        keys.push_back(key);
        // The spelling met first is the one shown; later spellings only match its key.
        names.append(name.simplified());
        return keys.size() - 1;
    }
};

// Builds one entry per pupil, class by class, and hangs the mark rows on them. With addSubjects
// false the list is left as it is, and marks in subjects it doesn't hold are dropped.
Prepared prepare(const std::vector<const ExamAnalysis::ClassExam*>& exams, SubjectList& subjects, bool addSubjects)
{
    // Subjects first, so every entry's list has its final length.
    std::vector<std::map<qint64, size_t>> indexOfSubject(exams.size());
    for (size_t c = 0; c < exams.size(); ++c) {
        for (const SchoolSubject& subject : exams[c]->subjects) {
            // Mark rows name their subject by id, and each class has its own ids for the shared
            // subjects, hence one map per class. A subject without an id can still take a place in
            // the list, but no mark row can reach it.
            if (const std::optional<size_t> index = subjects.indexOf(subject.name, addSubjects); index && subject.id)
                indexOfSubject[c][*subject.id] = *index;
        }
    }
    Prepared prepared;
    const size_t count = subjects.keys.size();
    for (size_t c = 0; c < exams.size(); ++c) {
        const ExamAnalysis::ClassExam& exam = *exams[c];
        prepared.classNames.push_back(exam.className);
        prepared.offered.emplace_back(count, false);
        // Holds positions and not pointers, since the entries vector may move its elements as it
        // grows.
        std::map<qint64, size_t> entryOfPupil;
        for (const StudentRecord& pupil : exam.pupils) {
            Entry entry;
            entry.pupil = &pupil;
            entry.classIndex = c;
            entry.marks.assign(count, nullptr);
            entry.marked = pupil.hasMarks();
            // A pupil without an id remains an entry and is counted, but can be matched to neither
            // mark rows nor progress.
            if (pupil.id) {
                entryOfPupil[*pupil.id] = prepared.entries.size();
                const auto progress = exam.progress.find(*pupil.id);
                if (progress != exam.progress.end())
                    entry.progress = &progress->second;
            }
            prepared.entries.push_back(std::move(entry));
        }
        // The last row of a pupil in a subject wins, as on the documents.
        for (const StudentMark& mark : exam.marks) {
            const auto subject = indexOfSubject[c].find(mark.subject_id);
            const auto pupil = entryOfPupil.find(mark.student_id);
            // A row for a pupil or subject outside this exam is ignored entirely: it neither marks
            // the pupil nor makes the subject count as offered.
            if (subject == indexOfSubject[c].end() || pupil == entryOfPupil.end())
                continue;
            prepared.entries[pupil->second].marks[subject->second] = &mark;
            // The row's existence is enough, whatever its value, so a pupil whose only mark is 0
            // or ABS still counts as having marks.
            prepared.entries[pupil->second].marked = true;
            prepared.offered[c][subject->second] = true;
        }
    }
    return prepared;
}

// Copies what the result shows of a pupil, so that it no longer depends on the entry. Rank, change
// and previous average are left for the caller to fill in, and a pupil without an id gets 0.
ExamAnalysis::Pupil pupilOf(const Entry& entry, const Prepared& prepared)
{
    ExamAnalysis::Pupil pupil;
    pupil.id = entry.pupil->id.value_or(0);
    pupil.no = entry.pupil->no;
    pupil.name = entry.pupil->fullName().simplified();
    pupil.className = prepared.classNames[entry.classIndex];
    pupil.stream = entry.pupil->stream;
    pupil.average = entry.pupil->average;
    pupil.grade = entry.pupil->overall_grade;
    return pupil;
}

// The overall grade's place among "A" to "E" and "INC.", -1 for any other text.
qsizetype overallGradeIndex(const QString& grade)
{
    // INC. is counted in slot kGradeCount, so the grade counts of Overall must have room for that
    // index as well as for the letters.
    if (grade == QLatin1String("INC."))
        return ExamAnalysis::kGradeCount;
    return ExamAnalysis::gradeLetters().indexOf(grade);
}

// Counts one group of pupils. The entries must come from the same Prepared that is passed along,
// because their classIndex is looked up in its offered and classNames, and the subjects must be
// the list it was prepared with.
ExamAnalysis::Group groupOf(const QString& name, const std::vector<const Entry*>& entries, const Prepared& prepared,
                            const SubjectList& subjects)
{
    ExamAnalysis::Group group;
    group.name = name;
    ExamAnalysis::Overall& overall = group.overall;
    double averageSum = 0;
    for (const Entry* entry : entries) {
        ++overall.pupils;
        if (!entry->hasMarks())
            continue;
        ++overall.withMarks;
        const int grade = int(overallGradeIndex(entry->pupil->overall_grade));
        // An empty or unknown grade is counted in no slot, so the grade counts can add up to less
        // than withMarks.
        if (grade >= 0)
            ++overall.grades[size_t(grade)];
        if (entry->inMean()) {
            ++overall.inMean;
            averageSum += entry->pupil->average;
        }
    }
    // Averages 60.5 and 62.0 sum to 122.5, giving 61.25 and, in tenths, 612.5, which rounds to 613
    // (61.3). With nobody in the mean it stays unset, which is different from a mean of 0.
    if (overall.inMean > 0)
        overall.meanTenths = std::llround(averageSum / overall.inMean * 10.0);

    for (size_t s = 0; s < subjects.keys.size(); ++s) {
        ExamAnalysis::Subject subject;
        subject.name = subjects.names.at(qsizetype(s));
        qint64 tenths = 0;
        std::vector<std::pair<qint64, QString>> bestBy;
        for (const Entry* entry : entries) {
            const StudentMark* mark = entry->marks[s];
            // No row counts as No mark only where the pupil's own class has the subject. In the
            // school's figures a class that doesn't take it adds nothing.
            if (!mark) {
                if (prepared.offered[entry->classIndex][s])
                    ++subject.noMark;
                continue;
            }
            if (!entry->hasMarks())
                continue;
            // Must come before the counting below: an ABS paper would otherwise enter the mean as
            // a mark, and could become the best one.
            if (Grading::isAbsent(*mark)) {
                ++subject.absent;
                continue;
            }
            ++subject.sat;
            tenths += Grading::tenths(mark->marks);
            const int grade = int(ExamAnalysis::gradeLetters().indexOf(mark->grade));
            if (grade >= 0)
                ++subject.grades[size_t(grade)];
            // A higher mark starts the list of names afresh and an equal one joins it. With 70,
            // 82, 82 the first pupil is listed, then replaced by the second, and the third is
            // added beside the second.
            if (!subject.best || mark->marks > *subject.best) {
                subject.best = mark->marks;
                bestBy.clear();
            }
            if (mark->marks == *subject.best) {
                // In the school's figures a name says its class.
                QString who = entry->pupil->fullName().simplified();
                if (prepared.classNames.size() > 1)
                    who += QStringLiteral(" (") + prepared.classNames[entry->classIndex] + QLatin1Char(')');
                bestBy.push_back({entry->pupil->no, who});
            }
        }
        // The sum is kept in whole tenths, so the rounding is exact: marks 45.5 and 46.0 give 455
        // + 460 = 915, and (2 * 915 + 2) / 4 is 458, a mean of 45.8. The check also keeps the
        // division from a count of 0.
        if (subject.sat > 0)
            subject.meanTenths = roundedMean(tenths, subject.sat);
        // Puts pupils who share the best mark in order of their number; equal numbers, possible
        // across classes, keep the order of the entries.
        std::stable_sort(bestBy.begin(), bestBy.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& pupil : bestBy)
            subject.bestBy.append(pupil.second);
        group.subjects.push_back(std::move(subject));
    }
    // Ranks of the subjects by mean within the group.
    for (ExamAnalysis::Subject& subject : group.subjects) {
        // A subject nobody sat takes no rank, and subjectsByMean reads rank 0 as just that.
        if (!subject.meanTenths)
            continue;
        // One more than the number of higher means, so equal means share a rank and the next one
        // is skipped: 620, 585, 585 and 510 rank 1, 2, 2 and 4.
        subject.rank = 1;
        for (const ExamAnalysis::Subject& other : group.subjects)
            subject.rank += other.meanTenths && *other.meanTenths > *subject.meanTenths ? 1 : 0;
    }
    return group;
}

// Every pupil without a row in a subject that others of the pupil's class have, by
// subject; in class order, then the order the pupils were given.
std::vector<ExamAnalysis::Missing> missingOf(const Prepared& prepared, const SubjectList& subjects)
{
    std::vector<ExamAnalysis::Missing> all;
    for (size_t s = 0; s < subjects.keys.size(); ++s) {
        ExamAnalysis::Missing missing;
        missing.subject = subjects.names.at(qsizetype(s));
        for (const Entry& entry : prepared.entries) {
            if (!entry.marks[s] && prepared.offered[entry.classIndex][s])
                missing.pupils.push_back(pupilOf(entry, prepared));
        }
        // Subjects with nothing missing are left out, so a position in this list is not an
        // analysis subject index.
        if (!missing.pupils.empty())
            all.push_back(std::move(missing));
    }
    return all;
}

// Fills each subject's and the overall change against the same group in the
// previous exam.
void compare(ExamAnalysis::Group& now, const ExamAnalysis::Group& previous)
{
    if (now.overall.meanTenths && previous.overall.meanTenths)
        now.overall.changeTenths = *now.overall.meanTenths - *previous.overall.meanTenths;
    // Subjects are paired by position alone, which is right only when both groups were built with
    // the same SubjectList. A change stays unset unless both exams have a mean.
    for (size_t s = 0; s < now.subjects.size() && s < previous.subjects.size(); ++s) {
        const std::optional<qint64>& mean = now.subjects[s].meanTenths;
        const std::optional<qint64>& before = previous.subjects[s].meanTenths;
        if (mean && before)
            now.subjects[s].changeTenths = *mean - *before;
    }
}

// Entries in ranked order (better first by `better`), each given its competition
// rank; those ranked `limit` or better are kept.
template <typename Better, typename Equal>
std::vector<const Entry*> ranked(std::vector<const Entry*> entries, Better better, Equal equal, int limit,
                                 std::vector<int>* ranks)
{
    // Where neither entry is better, the lower pupil number comes first. This settles only the
    // order of a tie; both still get the same rank.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry* a, const Entry* b) {
        if (better(*a, *b))
            return true;
        if (better(*b, *a))
            return false;
        return a->pupil->no < b->pupil->no;
    });
    std::vector<const Entry*> kept;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Values 80, 75, 75, 70 rank 1, 2, 2, 4. The list of ranks must be empty on entry, since
        // it is read back by the same index as the kept entries.
        const int rank = i > 0 && equal(*entries[i], *entries[i - 1]) ? ranks->back() : int(i) + 1;
        // The limit is on the rank and not on the length: with a limit of 10, two pupils sharing
        // rank 10 are both kept, making 11, and the next has rank 12 and ends the loop.
        if (rank > limit)
            break;
        kept.push_back(entries[i]);
        ranks->push_back(rank);
    }
    return kept;
}

}  // namespace

const QStringList& ExamAnalysis::gradeLetters()
{
    // The position of a letter is its slot in the grade counts, so the order matters to whoever
    // reads those counts.
    static const QStringList letters{"A", "B", "C", "D", "E"};
    return letters;
}

QString ExamAnalysis::tenthsText(qint64 tenths) { return QString::number(double(tenths) / 10.0, 'f', 1); }

QString ExamAnalysis::Subject::meanText() const { return meanTenths ? tenthsText(*meanTenths) : QStringLiteral("-"); }
QString ExamAnalysis::Subject::meanGrade() const
{
    // Graded from the mean as rounded to a tenth, so the grade agrees with the figure printed
    // beside it.
    return meanTenths ? Grading::gradeFor(double(*meanTenths) / 10.0) : QStringLiteral("-");
}
QString ExamAnalysis::Subject::bestText() const
{
    if (!best)
        return QStringLiteral("-");
    // Goes through StudentMark so that the best mark is written just as marksText writes any
    // other.
    StudentMark mark;
    mark.marks = *best;
    return mark.marksText();
}
QString ExamAnalysis::Overall::meanText() const { return meanTenths ? tenthsText(*meanTenths) : QStringLiteral("-"); }
QString ExamAnalysis::Overall::meanGrade() const
{
    return meanTenths ? Grading::gradeFor(double(*meanTenths) / 10.0) : QStringLiteral("-");
}

std::optional<qint64> ExamAnalysis::meanAverageTenths(const std::vector<StudentRecord>& pupils)
{
    // Runs the pupils through the same counting as a full analysis, as an exam with no subjects,
    // so that the rule on INC. is kept in one place. The entries point into this local copy, which
    // lives until the mean is returned.
    ClassExam exam;
    exam.pupils = pupils;
    SubjectList none;
    Prepared prepared = prepare({&exam}, none, false);
    std::vector<const Entry*> entries;
    for (Entry& entry : prepared.entries) {
        // Without the mark rows, an overall grade says the marks were saved.
        entry.marked = entry.marked || !entry.pupil->overall_grade.isEmpty();
        entries.push_back(&entry);
    }
    return groupOf(QString(), entries, prepared, none).overall.meanTenths;
}

// Gives indices into whole.subjects, best mean first, and leaves the subjects themselves in place.
// Ranks 0, 2, 1 give the order 2, 1, 0.
std::vector<size_t> ExamAnalysis::subjectsByMean() const
{
    std::vector<size_t> order(whole.subjects.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const int ra = whole.subjects[a].rank, rb = whole.subjects[b].rank;
        // Rank 0 means no mean, so these go last; compared as plain numbers they would come before
        // rank 1.
        if ((ra == 0) != (rb == 0))
            return rb == 0;
        return ra < rb;
    });
    return order;
}

// Counts pairs of pupil and subject, so a pupil lacking two marks counts twice. It applies the
// same rule as a full analysis but skips the means and rankings.
int ExamAnalysis::missingMarkCount(const std::vector<ClassExam>& exams)
{
    std::vector<const ClassExam*> pointers;
    for (const ClassExam& exam : exams)
        pointers.push_back(&exam);
    SubjectList subjects;
    const Prepared prepared = prepare(pointers, subjects, true);
    int count = 0;
    for (const Missing& subject : missingOf(prepared, subjects))
        count += int(subject.pupils.size());
    return count;
}

int ExamAnalysis::missingCount() const
{
    int count = 0;
    for (const Missing& subject : missing)
        count += int(subject.pupils.size());
    return count;
}

// These sentences put into words the rules applied by groupOf, missingOf and of; a change to the
// counting there needs the matching change here.
QStringList ExamAnalysis::footnotes()
{
    return {
        QStringLiteral("Pupils with marks are those with a mark in some subject (a 0 or ABS typed counts); a pupil "
                       "with no marks at all is counted only under No mark and in the missing marks."),
        QStringLiteral("A subject's mean is over the marks of pupils with marks in that subject, to one decimal; a "
                       "paper marked ABS is left out of it and counted under ABS. Its grade is the grade of the "
                       "mean."),
        QStringLiteral("The mean average is over the averages of pupils with marks, leaving out pupils graded INC. "
                       "(a missed paper counts 0 in their average)."),
        QStringLiteral("Change is against the class's previous closed exam; a pupil's change is the change in "
                       "average the report card prints, for pupils who sat both exams without INC."),
        QStringLiteral("A missing mark is a pupil with no mark in a subject in which others of the class have one."),
    };
}

ExamAnalysis ExamAnalysis::of(Scope scope, const QString& title, const std::vector<Sitting>& sittings)
{
    ExamAnalysis analysis;
    analysis.scope = scope;
    analysis.title = title;

    SubjectList subjects;
    std::vector<const ClassExam*> nowExams;
    std::vector<const ClassExam*> previousExams;
    // Needed because classes without a previous exam leave gaps: if only sittings 0 and 2 have
    // one, this holds 0, 2, and the previous exam of class 2 is at position 1.
    std::vector<size_t> previousOf;  // sitting index of each previous exam
    for (size_t i = 0; i < sittings.size(); ++i) {
        nowExams.push_back(&sittings[i].now);
        if (sittings[i].previous) {
            previousExams.push_back(&*sittings[i].previous);
            previousOf.push_back(i);
            // One label serves the whole analysis, so it is kept only while the classes agree on
            // it.
            if (analysis.previousLabel.isEmpty())
                analysis.previousLabel = sittings[i].previousLabel;
            else if (analysis.previousLabel != sittings[i].previousLabel)
                analysis.previousLabel = QStringLiteral("each class's previous exam");
        }
    }
    const Prepared now = prepare(nowExams, subjects, true);
    // Adds no subjects, so both sides keep the same indices and a subject taken only in the
    // previous exam is left out.
    const Prepared before = prepare(previousExams, subjects, false);
    analysis.hasPrevious = !previousExams.empty();

    std::vector<const Entry*> all;
    for (const Entry& entry : now.entries)
        all.push_back(&entry);
    std::vector<const Entry*> allBefore;
    for (const Entry& entry : before.entries)
        allBefore.push_back(&entry);
    analysis.whole = groupOf(title, all, now, subjects);
    if (analysis.hasPrevious)
        compare(analysis.whole, groupOf(title, allBefore, before, subjects));

    // The groups side by side: a class's streams, or the school's classes.
    if (scope == Scope::Class) {
        std::map<QString, std::vector<const Entry*>> byStream;
        std::map<QString, std::vector<const Entry*>> byStreamBefore;
        // Case is kept here, unlike in subject names, so "East" and "EAST" are two groups. The map
        // then puts the streams in the order of their names.
        const auto streamOf = [](const Entry* entry) {
            const QString stream = entry->pupil->stream.simplified();
            return stream.isEmpty() ? kNoStream : stream;
        };
        for (const Entry* entry : all)
            byStream[streamOf(entry)].push_back(entry);
        for (const Entry* entry : allBefore)
            byStreamBefore[streamOf(entry)].push_back(entry);
        for (const auto& [stream, entries] : byStream) {
            Group group = groupOf(stream, entries, now, subjects);
            // A stream that is new in this exam gets figures without changes, and one that existed
            // only before gets no group.
            const auto previous = byStreamBefore.find(stream);
            if (previous != byStreamBefore.end())
                compare(group, groupOf(stream, previous->second, before, subjects));
            analysis.groups.push_back(std::move(group));
        }
    } else {
        for (size_t c = 0; c < nowExams.size(); ++c) {
            std::vector<const Entry*> entries;
            for (const Entry* entry : all) {
                if (entry->classIndex == c)
                    entries.push_back(entry);
            }
            Group group = groupOf(nowExams[c]->className, entries, now, subjects);
            const auto previous = std::find(previousOf.begin(), previousOf.end(), c);
            if (previous != previousOf.end()) {
                const size_t p = size_t(previous - previousOf.begin());
                std::vector<const Entry*> earlier;
                for (const Entry* entry : allBefore) {
                    // In the previous entries classIndex counts the previous exams and not the
                    // sittings, hence p and not c.
                    if (entry->classIndex == p)
                        earlier.push_back(entry);
                }
                compare(group, groupOf(group.name, earlier, before, subjects));
            }
            analysis.groups.push_back(std::move(group));
        }
    }

    // The top ten by average.
    std::vector<const Entry*> counted;
    for (const Entry* entry : all) {
        if (entry->inMean())
            counted.push_back(entry);
    }
    std::vector<int> ranks;
    // Averages are compared as stored, not as rounded for print, and ties at the last place can
    // make the list longer than kTopCount.
    const std::vector<const Entry*> top = ranked(
        counted, [](const Entry& a, const Entry& b) { return a.pupil->average > b.pupil->average; },
        [](const Entry& a, const Entry& b) { return a.pupil->average == b.pupil->average; }, kTopCount, &ranks);
    for (size_t i = 0; i < top.size(); ++i) {
        analysis.topTen.push_back(pupilOf(*top[i], now));
        analysis.topTen.back().rank = ranks[i];
    }

    // Most improved and most dropped, among pupils who sat both exams.
    std::vector<const Entry*> risers;
    std::vector<const Entry*> fallers;
    for (const Entry* entry : counted) {
        // Without usable marks in the earlier exam the change would not measure progress. A change
        // of exactly 0 puts the pupil in neither list.
        if (!entry->progress || entry->progress->previous.grade == QLatin1String("INC.") ||
            !(entry->progress->previous.total > 0) || !entry->progress->averageChangeTenths)
            continue;
        if (*entry->progress->averageChangeTenths > 0)
            risers.push_back(entry);
        else if (*entry->progress->averageChangeTenths < 0)
            fallers.push_back(entry);
    }
    // Reads both pointers unchecked, so it may be used only on entries that passed the filter
    // above.
    const auto change = [](const Entry* entry) { return *entry->progress->averageChangeTenths; };
    // For the fallers the comparison is turned round, so the largest drop ranks first: -52 comes
    // before -30.
    const auto listOf = [&](const std::vector<const Entry*>& entries, bool up) {
        std::vector<int> places;
        const std::vector<const Entry*> kept = ranked(
            entries,
            [&](const Entry& a, const Entry& b) { return up ? change(&a) > change(&b) : change(&a) < change(&b); },
            [&](const Entry& a, const Entry& b) { return change(&a) == change(&b); }, kTopCount, &places);
        std::vector<Pupil> pupils;
        for (size_t i = 0; i < kept.size(); ++i) {
            Pupil pupil = pupilOf(*kept[i], now);
            pupil.rank = places[i];
            pupil.changeTenths = change(kept[i]);
            pupil.previousAverage = QString::number(kept[i]->progress->previous.average, 'f', 1);
            pupils.push_back(std::move(pupil));
        }
        return pupils;
    };
    analysis.improved = listOf(risers, true);
    analysis.dropped = listOf(fallers, false);

    // Taken from the current exams alone; gaps in the previous ones are not reported.
    analysis.missing = missingOf(now, subjects);
    return analysis;
}
