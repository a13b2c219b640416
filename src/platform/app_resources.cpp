/*
 * Registers the compiled assets and both font faces on the first call to ensureLoaded(); later
 * calls only return the family name settled then, and a thread that arrives during the first call
 * waits for it to end.
 */
#include "platform/app_resources.h"

#include <QFontDatabase>
#include <QStringList>
#include <mutex>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's init function.
static void initCompiledResources() { Q_INIT_RESOURCE(kalvo); }

namespace AppResources {

QString ensureLoaded()
{
    static std::once_flag once;
    static QString family = QStringLiteral("Nunito");
    std::call_once(once, [] {
        initCompiledResources();
        for (const char* face : {":/assets/fonts/Nunito_400Regular.ttf", ":/assets/fonts/Nunito_700Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            // A face that cannot be loaded leaves the name as it was, so "Nunito" is returned even
            // when neither loads.
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                family = QFontDatabase::applicationFontFamilies(id).first();
        }
    });
    return family;
}

QString logoPath() { return QStringLiteral(":/assets/KALVO-logo.png"); }

}  // namespace AppResources
