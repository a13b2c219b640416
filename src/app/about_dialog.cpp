#include "app/about_dialog.h"

#include "platform/app_resources.h"
#include "access/records_location.h"
#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QList<QPair<QString, QString>> AboutDialog::contacts()
{
    // The project team's shared contact points; the telephone number is from the
    // range kept for fiction and the addresses are under the reserved .example domain.
    return {
        {tr("Developer:"), tr("KALVO developers")},
        {tr("Contact:"), QStringLiteral("+1 555 0100")},
        {tr("Email:"), QStringLiteral("team@kalvo.example")},
        {QStringLiteral("GitHub:"), QStringLiteral("https://code.kalvo.example/kalvo-developers")},
        {QStringLiteral("LinkedIn:"), QStringLiteral("https://people.kalvo.example/kalvo-developers")},
    };
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About KALVO"));
    setModal(true);
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);
    layout->setSpacing(6);

    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(AppResources::logoPath()).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setFixedSize(64, 64);
    logo->setAccessibleName(tr("KALVO logo"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto* name = new QLabel(QStringLiteral("KALVO"), this);
    Theme::apply(name, Theme::Style::AppName);
    name->setAccessibleName(name->text());
    layout->addWidget(name, 0, Qt::AlignHCenter);
    auto* line = new QLabel(tr("Examination Records System"), this);
    Theme::apply(line, Theme::Style::Hint);
    line->setAccessibleName(line->text());
    layout->addWidget(line, 0, Qt::AlignHCenter);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    Theme::apply(rule, Theme::Style::Divider);
    layout->addSpacing(6);
    layout->addWidget(rule);
    layout->addSpacing(6);

    // A caption over its value; the value can be selected and copied, and a long one
    // (a path) wraps.
    const auto addPair = [this, layout](const QString& label, const QString& value, bool wrap) {
        auto* caption = new QLabel(label, this);
        caption->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto* text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(wrap);
        caption->setAccessibleName(label);
        text->setAccessibleName(value);
        layout->addWidget(caption);
        layout->addWidget(text);
        layout->addSpacing(4);
    };
    for (const auto& [label, value] : contacts())
        addPair(label, value, false);
    // Where this start keeps its records, to tell two installations' records apart,
    // and where the school's data lives, so "where is my data" always has an answer.
    addPair(tr("Records folder:"), QDir::toNativeSeparators(RecordsLocation::folder()), true);
    addPair(tr("Records file:"), QDir::toNativeSeparators(RecordsLocation::filePath()), true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
