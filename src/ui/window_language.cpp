#include "ui/window_language.h"

#include "platform/app_settings.h"

#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

QString& inEffect()
{
    static QString code = QStringLiteral("en");
    return code;
}

}  // namespace

namespace WindowLanguage {

QList<Option> options()
{
    // untranslated: each language is named in its own words, whichever is shown
    return {{QStringLiteral("en"), QStringLiteral("English")}, {QStringLiteral("sw"), QStringLiteral("Kiswahili")}};
}

QString install(const QString& code)
{
    std::unique_ptr<QTranslator>& translator = installed();
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    // English is the sources' language; its translation holds only the forms of the
    // counted texts ("1 pupil", "2 pupils"), so it is installed too.
    const QList<Option> all = options();
    const bool known = std::any_of(all.cbegin(), all.cend(), [&](const Option& option) { return option.code == code; });
    const QString wanted = known ? code : QStringLiteral("en");
    auto next = std::make_unique<QTranslator>();
    if (next->load(QStringLiteral(":/i18n/kalvo_%1.qm").arg(wanted)) &&
        QCoreApplication::installTranslator(next.get())) {
        translator = std::move(next);
        inEffect() = wanted;
    } else {
        inEffect() = QStringLiteral("en");
    }
    return inEffect();
}

QString installChosen() { return install(AppSettings::windowLanguage()); }

QString current() { return inEffect(); }

}  // namespace WindowLanguage
