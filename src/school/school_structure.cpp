#include "school/school_structure.h"

#include "platform/clock.h"
#include "store/database_service.h"

qint64 SchoolStructure::addClass(const ClassValues& values, int classesShown)
{
    SchoolClass schoolClass;
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    schoolClass.order_index = classesShown + 1;
    return DatabaseService::insertClass(schoolClass);
}

void SchoolStructure::editClass(SchoolClass schoolClass, const ClassValues& values)
{
    schoolClass.name = values.name.trimmed();
    schoolClass.exam_title = values.examTitle.trimmed();
    schoolClass.exam_year = values.examYear.trimmed();
    DatabaseService::updateClass(schoolClass);
}

bool SchoolStructure::addStream(std::optional<qint64> classId, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!classId || trimmed.isEmpty())
        return false;
    SchoolStream stream;
    stream.class_id = *classId;
    stream.name = trimmed;
    DatabaseService::insertStream(stream);
    return true;
}

bool SchoolStructure::renameStream(SchoolStream stream, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !stream.id)
        return false;
    stream.name = trimmed;
    DatabaseService::updateStream(stream);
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
    DatabaseService::insertSubject(subject);
    return true;
}

bool SchoolStructure::renameSubject(SchoolSubject subject, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !subject.id)
        return false;
    subject.name = trimmed;
    DatabaseService::updateSubject(subject);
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
