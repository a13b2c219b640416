/*
 * Stores and checks the classes, streams and subjects of the school. An add or rename trims the
 * typed name, opens a transaction, asks the matching refusal function about the rows as they stand
 * then, and writes and commits only when the answer is empty. A refusal leaves as a
 * StructureRefusal before commit() is reached. Pupils refer to classes and streams by name, so a
 * rename here also carries the pupils along in the same transaction.
 */
#include "school/school_structure.h"

#include "calendar/exam_dates.h"
#include "marks/class_ranking.h"
#include "platform/clock.h"
#include "pupils/school_names.h"
#include "school/structure_refusal.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

namespace {

// Trimmed so that a name stored with stray spaces, such as "East ", appears in the sentence as
// "East".
QString quoted(const QString& name) { return QLatin1Char('"') + name.trimmed() + QLatin1Char('"'); }

// The sentence for a stream or subject name already used in the class; '' when free.
template <typename Item>
QString itemRefusal(const std::vector<Item>& items, qint64 classId, const QString& name, std::optional<qint64> self,
                    const QString& noun)
{
    // Ids are optional. On an add `self` is empty, so a row with an id can never equal it and
    // every stored name counts as taken; on a rename with `self` 5, row 5 is passed over and may
    // keep or respell its own name.
    for (const Item& item : items) {
        if (item.id != self && SchoolNames::same(item.name, name)) {
            // The class name is read only once a clash is found. A missing or blank one becomes
            // "This class", so the sentence still has a subject: This class already has a stream
            // named "East". The name quoted is the stored spelling, not the typed one.
            const QString className = StructureStore::className(classId).value_or(QString());
            const QString owner = className.trimmed().isEmpty() ? QStringLiteral("This class") : className;
            return owner + QStringLiteral(" already has a ") + noun + QStringLiteral(" named ") + quoted(item.name) +
                   QLatin1Char('.');
        }
    }
    return {};
}

// Turns the empty-means-allowed convention of the refusal functions into an exception. Callers
// rely on it not returning when there is a refusal, since their writes follow directly.
void refuseIfSet(const QString& refusal)
{
    if (!refusal.isEmpty())
        throw StructureRefusal(refusal);
}

}  // namespace

QString SchoolStructure::classNameRefusal(const QString& name, std::optional<qint64> self)
{
    // Compares with every class, whatever its place, and stops at the first clash; `self` works as
    // in itemRefusal.
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (schoolClass.id != self && SchoolNames::same(schoolClass.name, name)) {
            // A blank name clashes with a blank one already stored. It gets its own sentence
            // because the general one would quote an empty name.
            if (name.trimmed().isEmpty())
                return QStringLiteral("A class without a name already exists.");
            return QStringLiteral("A class named ") + quoted(schoolClass.name) + QStringLiteral(" already exists.");
        }
    }
    return {};
}

QString SchoolStructure::streamNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self)
{
    return itemRefusal(StructureStore::streams(classId), classId, name, self, QStringLiteral("stream"));
}

QString SchoolStructure::subjectNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self)
{
    return itemRefusal(StructureStore::subjects(classId), classId, name, self, QStringLiteral("subject"));
}

SchoolStructure::ClassValues SchoolStructure::valuesOf(const SchoolClass& schoolClass)
{
    // The values are matched to the ClassValues fields by position, so this list must follow their
    // order of declaration. Name, title and year are all texts, and swapping two would still
    // compile.
    return {schoolClass.name,
            schoolClass.exam_title,
            schoolClass.exam_year,
            schoolClass.exam_term,
            ExamDates::shown(schoolClass.closing_date),
            ExamDates::shown(schoolClass.opening_date)};
}

QString SchoolStructure::datesRefusal(const ClassValues& values)
{
    // Uses the same reader as applyDates, so the dialog and the store judge a pair of dates by one
    // rule.
    return ExamDates::readPair(values.closingDate, values.openingDate).problem;
}

namespace {

// The typed dates in their stored form; StructureRefusal when they cannot be stored.
void applyDates(SchoolClass& schoolClass, const SchoolStructure::ClassValues& values)
{
    // The two dates are read as a pair and refused before either is assigned, so a refusal leaves
    // the record's dates as they were.
    const ExamDates::Pair dates = ExamDates::readPair(values.closingDate, values.openingDate);
    refuseIfSet(dates.problem);
    schoolClass.closing_date = dates.closing;
    schoolClass.opening_date = dates.opening;
}

}  // namespace

qint64 SchoolStructure::addClass(const ClassValues& values, int classesShown)
{
    SchoolClass schoolClass;
    // Done before the transaction is opened, so dates that are refused never start one.
    applyDates(schoolClass, values);
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    // Keeps the stored term within 0 to 3: a value of 3 stays, while 4 or -1 becomes 0.
    schoolClass.exam_term = values.examTerm >= 0 && values.examTerm <= 3 ? values.examTerm : 0;
    schoolClass.order_index = classesShown + 1;
    Transaction transaction(RecordsFile::connection());
    // The dialog may have asked this already, but rows can change before the save. The answer that
    // counts is read in the same transaction as the insert.
    refuseIfSet(classNameRefusal(schoolClass.name, std::nullopt));
    const qint64 id = StructureStore::insertClass(schoolClass);
    transaction.commit();
    return id;
}

void SchoolStructure::editClass(SchoolClass schoolClass, const ClassValues& values)
{
    // A record without an id has no row to replace, so nothing is checked or written.
    if (!schoolClass.id)
        return;
    applyDates(schoolClass, values);
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    schoolClass.exam_term = values.examTerm >= 0 && values.examTerm <= 3 ? values.examTerm : 0;
    Transaction transaction(RecordsFile::connection());
    // The class's own id goes along, so changing "standard vii" to "Standard VII" is not refused
    // as a clash with itself.
    refuseIfSet(classNameRefusal(schoolClass.name, schoolClass.id));
    // The name the pupils carry and the class's place are the stored ones, whatever
    // the record was read as: only the dialog's three values are this edit's.
    const std::optional<SchoolClass> stored = StructureStore::classWithId(*schoolClass.id);
    if (!stored)
        return;  // deleted meanwhile
    // Classes may have been reordered while the dialog was open; writing the record's own number
    // would undo that.
    schoolClass.order_index = stored->order_index;
    StructureStore::updateClass(schoolClass);
    // Compares exactly, unlike the refusal check, so a mere respelling also reaches the pupils,
    // who must carry the very text of the class name.
    if (stored->name != schoolClass.name) {
        const QString& oldName = stored->name;
        // Counted after updateClass, when this class's row already has its new name. Renaming the
        // one class called "Std 5" gives 0 and its pupils follow; a second "Std 5" gives 1 and
        // they stay with it. Counted earlier, the class would find itself and the pupils would
        // never move.
        if (StructureStore::classesNamed(oldName) == 0)
            PupilStore::renameClass(oldName, schoolClass.name);
        // Comes after the pupils are renamed, so the ranking sees the class as it will be
        // committed.
        ClassRanking::rerankClass(*schoolClass.id, schoolClass.name);
    }
    transaction.commit();
}

bool SchoolStructure::addStream(std::optional<qint64> classId, const QString& name)
{
    const QString trimmed = name.trimmed();
    // Missing input is answered with false, a name already in use with an exception; callers have
    // to handle both.
    if (!classId || trimmed.isEmpty())
        return false;
    SchoolStream stream;
    stream.class_id = *classId;
    stream.name = trimmed;
    Transaction transaction(RecordsFile::connection());
    refuseIfSet(streamNameRefusal(*classId, trimmed, std::nullopt));
    StructureStore::insertStream(stream);
    transaction.commit();
    return true;
}

bool SchoolStructure::renameStream(SchoolStream stream, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !stream.id)
        return false;
    Transaction transaction(RecordsFile::connection());
    // The class and the old name are taken from the stored row, since the record passed in may
    // have been read before another change. The old name decides which pupils are renamed.
    const std::optional<SchoolStream> stored = StructureStore::streamWithId(*stream.id);
    if (!stored)
        return false;  // deleted meanwhile
    const qint64 classId = stored->class_id;
    const QString oldName = stored->name;
    const std::optional<QString> className = StructureStore::className(classId);
    refuseIfSet(streamNameRefusal(classId, trimmed, stream.id));
    stream.class_id = classId;
    stream.name = trimmed;
    StructureStore::updateStream(stream);
    // Pupils carry their stream by name; another stream of the class that still has
    // the old name (possible in older files) keeps its pupils.
    const bool oldNameStillUsed = StructureStore::streamsNamed(classId, oldName) > 0;
    // Pupils are found by class name and stream name together, so without a class name there is
    // nobody to rename. An unchanged name needs no work on pupils.
    if (oldName != trimmed && !oldNameStillUsed && className)
        PupilStore::renameStream(*className, oldName, trimmed);
    transaction.commit();
    return true;
}

bool SchoolStructure::addSubject(std::optional<qint64> classId, const QString& name, int subjectsShown)
{
    const QString trimmed = name.trimmed();
    if (!classId || trimmed.isEmpty())
        return false;
    SchoolSubject subject;
    subject.class_id = *classId;
    subject.name = trimmed;
    subject.max_marks = 50;
    // Places count from 1: with seven subjects shown, the new one gets 8.
    subject.order_index = subjectsShown + 1;
    Transaction transaction(RecordsFile::connection());
    refuseIfSet(subjectNameRefusal(*classId, trimmed, std::nullopt));
    StructureStore::insertSubject(subject);
    transaction.commit();
    return true;
}

bool SchoolStructure::renameSubject(SchoolSubject subject, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !subject.id)
        return false;
    Transaction transaction(RecordsFile::connection());
    // Only the name is this edit's: the maximum and the place as stored now stay.
    std::optional<SchoolSubject> stored = StructureStore::subjectWithId(*subject.id);
    if (!stored)
        return false;  // deleted meanwhile
    // Checked against the class in the stored row, not the one the passed record names.
    refuseIfSet(subjectNameRefusal(stored->class_id, trimmed, stored->id));
    stored->name = trimmed;
    StructureStore::updateSubject(*stored);
    transaction.commit();
    return true;
}

// A delete cannot create a clash of names, so it needs no refusal check and goes straight to the
// store.
void SchoolStructure::deleteClass(qint64 classId) { StructureStore::deleteClass(classId); }

void SchoolStructure::deleteStream(qint64 streamId) { StructureStore::deleteStream(streamId); }

std::vector<SchoolClass> SchoolStructure::classes() { return StructureStore::classes(); }

std::vector<SchoolStream> SchoolStructure::streams(qint64 classId) { return StructureStore::streams(classId); }

std::vector<SchoolSubject> SchoolStructure::subjects(qint64 classId) { return StructureStore::subjects(classId); }

std::optional<qint64> SchoolStructure::selectedOrFirst(const std::vector<SchoolClass>& classes,
                                                       std::optional<qint64> selected)
{
    for (const SchoolClass& schoolClass : classes) {
        // The test for `selected` matters because two empty optionals compare equal: without it, a
        // class lacking an id would match "nothing selected" and end the search with no class.
        if (selected && schoolClass.id == selected)
            return selected;
    }
    // Reached when nothing was selected or the selected class is gone. Classes without an id are
    // skipped, as their streams and subjects could not be looked up.
    for (const SchoolClass& schoolClass : classes) {
        if (schoolClass.id)
            return schoolClass.id;
    }
    return std::nullopt;
}

QString SchoolStructure::currentYear()
{
    // Padding affects only years below 1000: 987 becomes "0987", while 2026 stays as it is.
    return QString::number(Clock::now().date().year()).rightJustified(4, QLatin1Char('0'));
}

QString SchoolStructure::examLine(const SchoolClass& schoolClass)
{
    if (schoolClass.exam_title.isEmpty())
        return {};
    // Trimming drops the space left at the end when the year is empty, so "Midterm" with no year
    // stays "Midterm".
    return (schoolClass.exam_title + QLatin1Char(' ') + schoolClass.exam_year).trimmed();
}
