/*
 * Keeps classes with their streams and subjects, which point to a class through class_id. Lists go
 * through RowRecords::all and lookups by id through RowRecords::first, so an unknown id gives an
 * empty optional instead of an error. Whole records are written by RowWriter from their toMap,
 * while narrower changes and deletes are SQL written here. Deleting a class is the one operation
 * that spans several statements and so opens a Transaction.
 */
#include "store/structure_store.h"

#include "store/records_file.h"
#include "store/row_records.h"
#include "store/row_writer.h"
#include "store/transaction.h"

// ---- Classes --------------------------------------------------------------------

std::vector<SchoolClass> StructureStore::classes()
{
    // The id settles ties: of two classes with order_index 3 and ids 4 and 9, class 4 comes first
    // on every read.
    return RowRecords::all<SchoolClass>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM classes ORDER BY order_index ASC, id ASC")));
}

std::optional<SchoolClass> StructureStore::classWithId(qint64 classId)
{
    return RowRecords::first<SchoolClass>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM classes WHERE id = ?"), {classId}));
}

std::optional<QString> StructureStore::className(qint64 classId)
{
    const QVariant name =
        RecordsFile::connection().scalar(QStringLiteral("SELECT name FROM classes WHERE id = ?"), {classId});
    // scalar() gives an invalid QVariant when no class has this id, and a NULL name reads the same
    // way, so both come back as no name.
    if (!name.isValid() || name.isNull())
        return std::nullopt;
    return name.toString();
}

std::optional<qint64> StructureStore::firstClassNamed(const QString& name)
{
    // Several classes may share a name. Sorting as classes() does makes this the one that stands
    // first in that list.
    const QVariant id = RecordsFile::connection().scalar(
        QStringLiteral("SELECT id FROM classes WHERE name = ? ORDER BY order_index ASC, id ASC LIMIT 1"), {name});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

qint64 StructureStore::classesNamed(const QString& name)
{
    // COUNT(*) returns a row even when nothing matches, so an unknown name gives 0 and needs no
    // check for a missing value.
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM classes WHERE name = ?"), {name})
        .toLongLong();
}

qint64 StructureStore::insertClass(const SchoolClass& schoolClass)
{
    // RowWriter leaves out any id the record holds, and the record itself is const, so the caller
    // has to keep the returned id for later updates.
    return RowWriter::insert(QStringLiteral("classes"), schoolClass.toMap());
}

void StructureStore::updateClass(const SchoolClass& schoolClass)
{
    // A record without an id is skipped silently: nothing is written and nothing is thrown. The
    // check also guards the dereference of the optional. updateStream and updateSubject follow the
    // same rule.
    if (schoolClass.id)
        RowWriter::update(QStringLiteral("classes"), *schoolClass.id, schoolClass.toMap());
}

void StructureStore::setClassOrder(qint64 classId, qint64 orderIndex)
{
    // Touches the one column, so reordering cannot overwrite a name or other field with a stale
    // copy of the record. An unknown id changes no row and raises no error.
    RecordsFile::connection().execute(QStringLiteral("UPDATE classes SET order_index = ? WHERE id = ?"),
                                      {orderIndex, classId});
}

void StructureStore::deleteClass(qint64 classId)
{
    SqliteConnection& connection = RecordsFile::connection();
    // Streams and subjects go before the class they point to, and the transaction keeps a failure
    // between the deletes from leaving a class without its subjects. Pupils are not touched here;
    // they carry the class by name in students.class_name.
    Transaction transaction(connection);
    connection.execute(QStringLiteral("DELETE FROM streams WHERE class_id = ?"), {classId});
    connection.execute(QStringLiteral("DELETE FROM subjects WHERE class_id = ?"), {classId});
    connection.execute(QStringLiteral("DELETE FROM classes WHERE id = ?"), {classId});
    transaction.commit();
}

// ---- Streams --------------------------------------------------------------------

std::vector<SchoolStream> StructureStore::streams(qint64 classId)
{
    // Without an ORDER BY, SQLite promises no order, so callers should not rely on the one they
    // see.
    return RowRecords::all<SchoolStream>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM streams WHERE class_id = ?"), {classId}));
}

std::optional<SchoolStream> StructureStore::streamWithId(qint64 streamId)
{
    return RowRecords::first<SchoolStream>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM streams WHERE id = ?"), {streamId}));
}

qint64 StructureStore::streamsNamed(qint64 classId, const QString& name)
{
    // Counted within one class, so the same stream name in another class does not add to the
    // result.
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM streams WHERE class_id = ? AND name = ?"), {classId, name})
        .toLongLong();
}

qint64 StructureStore::insertStream(const SchoolStream& stream)
{
    return RowWriter::insert(QStringLiteral("streams"), stream.toMap());
}

void StructureStore::updateStream(const SchoolStream& stream)
{
    if (stream.id)
        RowWriter::update(QStringLiteral("streams"), *stream.id, stream.toMap());
}

void StructureStore::deleteStream(qint64 streamId)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM streams WHERE id = ?"), {streamId});
}

// ---- Subjects -------------------------------------------------------------------

std::vector<SchoolSubject> StructureStore::subjects(qint64 classId)
{
    // Sorted like classes(), with the id deciding between subjects of equal order_index.
    return RowRecords::all<SchoolSubject>(RecordsFile::connection().query(
        QStringLiteral("SELECT * FROM subjects WHERE class_id = ? ORDER BY order_index ASC, id ASC"), {classId}));
}

std::optional<SchoolSubject> StructureStore::subjectWithId(qint64 subjectId)
{
    return RowRecords::first<SchoolSubject>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM subjects WHERE id = ?"), {subjectId}));
}

qint64 StructureStore::subjectCount(qint64 classId)
{
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM subjects WHERE class_id = ?"), {classId})
        .toLongLong();
}

qint64 StructureStore::insertSubject(const SchoolSubject& subject)
{
    return RowWriter::insert(QStringLiteral("subjects"), subject.toMap());
}

void StructureStore::updateSubject(const SchoolSubject& subject)
{
    if (subject.id)
        RowWriter::update(QStringLiteral("subjects"), *subject.id, subject.toMap());
}

void StructureStore::deleteSubject(qint64 subjectId)
{
    // An id that is already gone deletes no row and raises no error, so repeating the call is
    // harmless.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM subjects WHERE id = ?"), {subjectId});
}
