#include "screens/marks_entry_screen.h"

#include <QLabel>
#include <QVBoxLayout>

MarksEntryScreen::MarksEntryScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Marks Entry")), 0, Qt::AlignCenter);
}
