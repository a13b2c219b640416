/*
 * Matches typed names against classes by one shared comparison, over either a list the caller
 * holds or the classes read from the store at each call.
 */
#include "pupils/school_names.h"

#include "store/structure_store.h"

#include <QStringList>

bool SchoolNames::same(const QString& a, const QString& b)
{
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

std::optional<SchoolClass> SchoolNames::findClass(const std::vector<SchoolClass>& classes, const QString& name)
{
    for (const SchoolClass& schoolClass : classes) {
        // A class without an id is passed over even when its name matches, so a class returned
        // from here has an id.
        if (schoolClass.id && same(schoolClass.name, name))
            return schoolClass;
    }
    return std::nullopt;
}

std::optional<SchoolClass> SchoolNames::findStoredClass(const QString& name)
{
    return findClass(StructureStore::classes(), name);
}

QString SchoolNames::storedClassList()
{
    QStringList names;
    for (const SchoolClass& schoolClass : StructureStore::classes())
        names.append(schoolClass.name);
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}
