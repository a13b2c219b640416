/*
 * Shows a table of default remarks, one row for each grade with a class teacher's and a head
 * teacher's field, and reads and writes it as a whole. The constructor fills m_classTeacher and
 * m_headTeacher in the order of RemarkService::grades(), so one index means the same grade in both
 * lists. load() and save() depend on that order. A save that fails leaves the typed texts alone
 * and gives the reason twice, in a notice and in a line under the table.
 */
#include "screens/setup/remarks_tab.h"

#include "remarks/remark_refusal.h"
#include "remarks/remark_service.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The column heading and the fields' accessible names share this text. A free function has no tr()
// of its own, so the "RemarksTab" context is named here.
QString classTeacher() { return QCoreApplication::translate("RemarksTab", "Class Teacher's Remark"); }
QString headTeacher() { return QCoreApplication::translate("RemarksTab", "Head Teacher's Remark"); }

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    Theme::apply(label, Theme::Style::FieldLabel);
    return label;
}

}  // namespace

RemarksTab::RemarksTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(tr("Remarks page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("remarksPage"));
    Theme::apply(page, Theme::Style::FormPage);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 20, 24, 28);
    outer->setSpacing(12);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("remarksCard"));
    Theme::apply(card, Theme::Style::Card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* title = new QLabel(tr("Default Remarks by Grade"));
    Theme::apply(title, Theme::Style::SectionTitle);
    column->addWidget(title);
    auto* note = new QLabel(tr("Each report card prints the remarks of the pupil's overall grade until a "
                               "remark is typed for the pupil in Marks, Remarks. Up to %1 characters each; "
                               "an empty remark prints nothing.")
                                .arg(RemarkService::kMaxLength));
    note->setWordWrap(true);
    note->setAccessibleName(note->text());
    Theme::apply(note, Theme::Style::Note);
    column->addWidget(note);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(heading(tr("Grade")), 0, 0);
    grid->addWidget(heading(classTeacher()), 0, 1);
    grid->addWidget(heading(headTeacher()), 0, 2);
    // Row 0 holds the headings. The second grade therefore sits in grid row 2, while its fields
    // have index 1 in the two lists.
    int row = 1;
    for (const QString& grade : RemarkService::grades()) {
        auto* label = new QLabel(grade);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(48);
        Theme::apply(label, Theme::Style::Chip, Theme::gradeColor(grade));
        grid->addWidget(label, row, 0);
        for (const auto& [texts, list] :
             {std::pair{classTeacher(), &m_classTeacher}, std::pair{headTeacher(), &m_headTeacher}}) {
            auto* field = new QLineEdit;
            // The fields have no caption of their own, so the name joins column and grade: for a
            // grade "A" it reads "Class Teacher's Remark, A".
            field->setAccessibleName(texts + QStringLiteral(", ") + grade);
            label->setBuddy(field);
            // The list's address tells the two passes apart: the class teacher's field goes into
            // column 1, the head teacher's into column 2.
            grid->addWidget(field, row, list == &m_classTeacher ? 1 : 2);
            list->push_back(field);
        }
        ++row;
    }
    // The two remark columns share the spare width equally, and the grade column stays as narrow
    // as its chips.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);

    m_message = new QLabel;
    m_message->setWordWrap(true);
    Theme::apply(m_message, Theme::Style::Refusal);
    m_message->hide();
    column->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18), tr("Save Remarks"));
    save->setAccessibleName(save->text());
    save->setCursor(Qt::PointingHandCursor);
    Theme::apply(save, Theme::Style::PrimaryButton);
    connect(save, &QPushButton::clicked, this, &RemarksTab::save);
    DefaultButton::set(this, save);
    buttons->addWidget(save);
    column->addLayout(buttons);

    outer->addWidget(card);
    outer->addStretch(1);
    // Comes last because it writes into the fields made above.
    load();
}

void RemarksTab::load()
{
    try {
        const std::vector<DefaultRemark> defaults = RemarkService::defaults();
        // Remarks are matched to rows by position, not by their grade, so defaults() has to follow
        // the order of grades(). The double bound stops at the shorter list, and any rows left
        // over keep their text.
        for (size_t i = 0; i < defaults.size() && i < m_classTeacher.size(); ++i) {
            m_classTeacher[i]->setText(defaults[i].class_teacher);
            m_headTeacher[i]->setText(defaults[i].head_teacher);
            // setText() leaves the cursor at the end, which would scroll a long remark to its last
            // words. Position 0 shows its beginning.
            m_classTeacher[i]->setCursorPosition(0);
            m_headTeacher[i]->setCursorPosition(0);
        }
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The remarks could not be read"), error), Notice::Kind::Error);
    }
}

// True means that the tab handled the request, even when save() refused the remarks; the outcome
// is shown on the page.
bool RemarksTab::saveInView()
{
    save();
    return true;
}

bool RemarksTab::save()
{
    std::vector<DefaultRemark> remarks;
    // Collects all rows, changed or not, and hands them over in one call. at() would throw if
    // there were fewer fields than grades, but the fields were made from the same list.
    for (int i = 0; i < RemarkService::grades().size(); ++i) {
        DefaultRemark remark;
        remark.grade = RemarkService::grades().at(i);
        remark.class_teacher = m_classTeacher.at(size_t(i))->text();
        remark.head_teacher = m_headTeacher.at(size_t(i))->text();
        remarks.push_back(remark);
    }
    QString problem;
    try {
        RemarkService::saveDefaults(remarks);
    } catch (const RemarkRefusal& refusal) {
        // A refusal carries its own wording and is shown as it is, while other errors get the
        // "were not saved" introduction.
        problem = refusal.message();
    } catch (const std::exception& error) {
        problem = FailureText::notice(tr("The remarks were not saved"), error);
    }
    // Runs after success too: the empty text then clears and hides the reason left by an earlier
    // failed attempt.
    m_message->setText(problem);
    m_message->setAccessibleName(problem);
    m_message->setVisible(!problem.isEmpty());
    if (!problem.isEmpty()) {
        Notice::show(this, tr("Remarks not saved\n") + problem, Notice::Kind::Error);
        return false;
    }
    Notice::show(this, tr("Default remarks saved"), Notice::Kind::Success);
    return true;
}

QString RemarksTab::message() const { return m_message->text(); }
