#include "school/school_structure.h"

#include "platform/clock.h"
#include "school/school_names.h"
#include "school/structure_refusal.h"
#include "store/database_service.h"
#include "store/transaction.h"

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name.trimmed() + QLatin1Char('"'); }

// The sentence for a stream or subject name already used in the class; '' when free.
template <typename Item>
QString itemRefusal(const std::vector<Item>& items, qint64 classId, const QString& name, std::optional<qint64> self,
                    const QString& noun)
{
    for (const Item& item : items) {
        if (item.id != self && SchoolNames::same(item.name, name)) {
            const QString className = DatabaseService::className(classId).value_or(QString());
            const QString owner = className.trimmed().isEmpty() ? QStringLiteral("This class") : className;
            return owner + QStringLiteral(" already has a ") + noun + QStringLiteral(" named ") + quoted(item.name) +
                   QLatin1Char('.');
        }
    }
    return {};
}

void refuseIfSet(const QString& refusal)
{
    if (!refusal.isEmpty())
        throw StructureRefusal(refusal);
}

}  // namespace

QString SchoolStructure::classNameRefusal(const QString& name, std::optional<qint64> self)
{
    for (const SchoolClass& schoolClass : DatabaseService::getClasses()) {
        if (schoolClass.id != self && SchoolNames::same(schoolClass.name, name)) {
            if (name.trimmed().isEmpty())
                return QStringLiteral("A class without a name already exists.");
            return QStringLiteral("A class named ") + quoted(schoolClass.name) + QStringLiteral(" already exists.");
        }
    }
    return {};
}

QString SchoolStructure::streamNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self)
{
    return itemRefusal(DatabaseService::getStreams(classId), classId, name, self, QStringLiteral("stream"));
}

QString SchoolStructure::subjectNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self)
{
    return itemRefusal(DatabaseService::getSubjects(classId), classId, name, self, QStringLiteral("subject"));
}

qint64 SchoolStructure::addClass(const ClassValues& values, int classesShown)
{
    SchoolClass schoolClass;
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    schoolClass.order_index = classesShown + 1;
    Transaction transaction(DatabaseService::database());
    refuseIfSet(classNameRefusal(schoolClass.name, std::nullopt));
    const qint64 id = DatabaseService::insertClass(schoolClass);
    transaction.commit();
    return id;
}

void SchoolStructure::editClass(SchoolClass schoolClass, const ClassValues& values)
{
    if (!schoolClass.id)
        return;
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    refuseIfSet(classNameRefusal(schoolClass.name, schoolClass.id));
    // The name the pupils carry and the class's place are the stored ones, whatever
    // the record was read as: only the dialog's three values are this edit's.
    const auto rows = db.query(QStringLiteral("SELECT name, order_index FROM classes WHERE id = ?"), {*schoolClass.id});
    if (rows.empty())
        return;  // deleted meanwhile
    const std::optional<QString> stored = rows.front().value(QStringLiteral("name")).toString();
    schoolClass.order_index = rows.front().value(QStringLiteral("order_index")).toLongLong();
    DatabaseService::updateClass(schoolClass);
    if (stored && *stored != schoolClass.name) {
        const QString oldName = *stored;
        const bool oldNameStillUsed =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM classes WHERE name = ?"), {oldName}).toLongLong() > 0;
        if (!oldNameStillUsed)
            db.execute(QStringLiteral("UPDATE students SET class_name = ? WHERE class_name = ?"), {schoolClass.name, oldName});
        DatabaseService::computePositions(*schoolClass.id);
    }
    transaction.commit();
}

bool SchoolStructure::addStream(std::optional<qint64> classId, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!classId || trimmed.isEmpty())
        return false;
    SchoolStream stream;
    stream.class_id = *classId;
    stream.name = trimmed;
    Transaction transaction(DatabaseService::database());
    refuseIfSet(streamNameRefusal(*classId, trimmed, std::nullopt));
    DatabaseService::insertStream(stream);
    transaction.commit();
    return true;
}

bool SchoolStructure::renameStream(SchoolStream stream, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !stream.id)
        return false;
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    const auto rows = db.query(QStringLiteral("SELECT s.class_id AS class_id, s.name AS name, c.name AS class_name"
                                              " FROM streams s LEFT JOIN classes c ON c.id = s.class_id WHERE s.id = ?"),
                               {*stream.id});
    if (rows.empty())
        return false;  // deleted meanwhile
    const qint64 classId = rows.front().value(QStringLiteral("class_id")).toLongLong();
    const QString oldName = rows.front().value(QStringLiteral("name")).toString();
    const QVariant className = rows.front().value(QStringLiteral("class_name"));
    refuseIfSet(streamNameRefusal(classId, trimmed, stream.id));
    stream.class_id = classId;
    stream.name = trimmed;
    DatabaseService::updateStream(stream);
    // Pupils carry their stream by name; another stream of the class that still has
    // the old name (possible in older files) keeps its pupils.
    const bool oldNameStillUsed =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM streams WHERE class_id = ? AND name = ?"), {classId, oldName})
            .toLongLong() > 0;
    if (oldName != trimmed && !oldNameStillUsed && className.isValid() && !className.isNull()) {
        db.execute(QStringLiteral("UPDATE students SET stream = ? WHERE class_name = ? AND stream = ?"),
                   {trimmed, className.toString(), oldName});
    }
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
    subject.order_index = subjectsShown + 1;
    Transaction transaction(DatabaseService::database());
    refuseIfSet(subjectNameRefusal(*classId, trimmed, std::nullopt));
    DatabaseService::insertSubject(subject);
    transaction.commit();
    return true;
}

bool SchoolStructure::renameSubject(SchoolSubject subject, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !subject.id)
        return false;
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    // Only the name is this edit's: the maximum and the place as stored now stay.
    const auto rows = db.query(QStringLiteral("SELECT * FROM subjects WHERE id = ?"), {*subject.id});
    if (rows.empty())
        return false;  // deleted meanwhile
    SchoolSubject stored = SchoolSubject::fromMap(rows.front());
    refuseIfSet(subjectNameRefusal(stored.class_id, trimmed, stored.id));
    stored.name = trimmed;
    DatabaseService::updateSubject(stored);
    transaction.commit();
    return true;
}

std::optional<qint64> SchoolStructure::selectedOrFirst(const std::vector<SchoolClass>& classes,
                                                      std::optional<qint64> selected)
{
    for (const SchoolClass& schoolClass : classes) {
        if (selected && schoolClass.id == selected)
            return selected;
    }
    for (const SchoolClass& schoolClass : classes) {
        if (schoolClass.id)
            return schoolClass.id;
    }
    return std::nullopt;
}

QString SchoolStructure::currentYear()
{
    return QString::number(Clock::now().date().year()).rightJustified(4, QLatin1Char('0'));
}

QString SchoolStructure::examLine(const SchoolClass& schoolClass)
{
    if (schoolClass.exam_title.isEmpty())
        return {};
    return (schoolClass.exam_title + QLatin1Char(' ') + schoolClass.exam_year).trimmed();
}
