#include "screens/report/report_preview.h"

#include "reports/report_state.h"
#include "reports/results_columns.h"
#include "ui/theme.h"

#include <QFrame>
#include <QSet>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {
QLabel* line(QWidget* parent, int pixelSize, QFont::Weight weight, const QColor& color)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

void setLine(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

constexpr int kGradeRole = Qt::UserRole;
constexpr int kCellPadding = 14;  // beside the text, as the table's style leaves it
constexpr int kBadgeWidth = 40;   // the widest badge, "INC."
constexpr int kBadgeHeight = 18;

// Paints the GRD column's grade as a badge: the grade in its colour, bold, on the same
// colour at 15 % opacity. Painted rather than a label in each cell, so a class of a
// thousand pupils does not make (and lay out) a thousand widgets on the window's thread.
class GradeBadgeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString grade = index.data(kGradeRole).toString();
        if (grade.isEmpty())
            return;
        const QColor color = ReportPreview::badgeColor(grade);
        QFont font = option.font;
        font.setBold(true);
        font.setPixelSize(9);
        const QFontMetrics metrics(font);
        QRect badge(0, 0, metrics.horizontalAdvance(grade) + 16, metrics.height() + 2);
        badge.moveCenter(option.rect.center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        QColor fill = color;
        fill.setAlpha(38);
        painter->setBrush(fill);
        painter->drawRoundedRect(badge, 8, 8);
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(badge, Qt::AlignCenter, grade);
        painter->restore();
    }
};

QTableWidgetItem* cell(const QString& text, bool centred = true)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(centred ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    return item;
}
}  // namespace

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(4);
    m_school = line(this, 16, QFont::Bold, Theme::accent());
    m_address = line(this, 9, QFont::Normal, Theme::grey());
    m_classHeading = line(this, 14, QFont::Bold, QColor());
    m_examHeading = line(this, 12, QFont::DemiBold, QColor());
    layout->addWidget(m_school);
    layout->addWidget(m_address);
    layout->addSpacing(8);
    layout->addWidget(m_classHeading);
    layout->addWidget(m_examHeading);
    layout->addSpacing(10);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("gradeSummary"));
    frame->setStyleSheet(QStringLiteral("QFrame#gradeSummary { border: 1px solid %1; border-radius: 4px;"
                                        " background: %2; }")
                             .arg(Theme::fieldBorder().name(), Theme::surface().name()));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(12, 8, 12, 8);
    m_strip = line(frame, 11, QFont::Normal, QColor());
    m_strip->setAlignment(Qt::AlignCenter);
    m_strip->setTextFormat(Qt::RichText);
    frameLayout->addWidget(m_strip);
    layout->addWidget(frame);
    layout->addSpacing(10);

    m_table = new QTableWidget(this);
    m_table->setAccessibleName(tr("Results"));
    m_table->verticalHeader()->hide();
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(true);
    m_table->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; border: 1px solid %1;"
                                          " background: %2; }"
                                          "QHeaderView::section { background: %3; border: none;"
                                          " border-right: 1px solid %1; border-bottom: 1px solid %1;"
                                          " padding: 4px 6px; }")
                               .arg(Theme::fieldBorder().name(), Theme::surface().name(), Theme::headerFill().name()));
    // Columns and rows are sized from the texts' own widths, once per class shown: the
    // header measuring every cell of a thousand rows, again at each layout, would hold
    // the window.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setItemDelegate(new GradeBadgeDelegate(m_table));
    m_table->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(m_table);
    layout->addStretch(1);
}

// The preview shows the class summary as it prints, and the documents print in
// English whatever the window's language: its headings are not translated.
void ReportPreview::buildPreview(const ReportState& state, const std::vector<QStringList>& rows)
{
    setLine(m_school, state.profile ? state.profile->school_name : QStringLiteral("SCHOOL"));
    QString address = state.profile ? state.profile->address : QString();
    setLine(m_address, address.replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    // untranslated: the preview shows the page as it prints, in the documents' English
    setLine(m_classHeading, QStringLiteral("%1 EXAMINATION RECORDS").arg(state.className()));
    setLine(m_examHeading, state.examHeader());
    buildGradeSummaryPreview(state);
    buildDataTablePreview(state, rows);
}

void ReportPreview::buildGradeSummaryPreview(const ReportState& state)
{
    const QString gap = QStringLiteral("&nbsp;&nbsp;");
    QString rich = QStringLiteral("<b>REMARKS</b>") + gap + QStringLiteral("<b>GRADE</b>") + gap;
    // untranslated: the printed page's own words, as above
    QString plain = QStringLiteral("REMARKS  GRADE  ");
    for (const auto& [grade, count] : state.overallGradeCounts()) {
        rich += grade.toHtmlEscaped() + QStringLiteral("&nbsp;") + QString::number(count) + gap;
        plain += grade + QLatin1Char(' ') + QString::number(count) + QStringLiteral("  ");
    }
    const QString total = QString::number(state.reportedPupils().size());
    rich += QStringLiteral("<b>TOTAL&nbsp;") + total + QStringLiteral("</b>");
    plain += QStringLiteral("TOTAL %1").arg(total);
    m_strip->setText(rich);
    m_strip->setAccessibleName(plain);
}

std::vector<QStringList> ReportPreview::printedRows(const ReportState& state)
{
    std::vector<QStringList> rows;
    for (const StudentRecord& pupil : state.reportedPupils()) {
        rows.push_back(ResultsColumns::printedRow(
            state.subjects, pupil,
            [&](const SchoolSubject& subject) {
                return pupil.id && subject.id ? state.markFor(*pupil.id, *subject.id) : nullptr;
            },
            state.changeOf(pupil)));
    }
    return rows;
}

void ReportPreview::buildDataTablePreview(const ReportState& state, const std::vector<QStringList>& rows)
{
    const std::vector<ResultsColumns::Column> columns =
        ResultsColumns::columns(state.subjects, state.hasChangeColumn());

    m_table->clear();
    m_table->setColumnCount(int(columns.size()));
    m_table->setRowCount(int(rows.size()));
    QFont headingFont = font();
    headingFont.setBold(true);
    headingFont.setPixelSize(10);
    QFont subjectFont = headingFont;
    subjectFont.setPixelSize(9);
    for (int column = 0; column < int(columns.size()); ++column) {
        auto* item = new QTableWidgetItem(columns[size_t(column)].printedHeading);
        item->setFont(columns[size_t(column)].isSubject() ? subjectFont : headingFont);
        m_table->setHorizontalHeaderItem(column, item);
    }

    QFont cellFont = font();
    cellFont.setPixelSize(9);
    m_table->setFont(cellFont);
    const QFontMetrics cellMetrics(cellFont);
    std::vector<int> widths(columns.size(), 0);
    for (int column = 0; column < int(columns.size()); ++column) {
        QFont heading = columns[size_t(column)].isSubject() ? subjectFont : headingFont;
        widths[size_t(column)] = QFontMetrics(heading).horizontalAdvance(columns[size_t(column)].printedHeading);
    }
    std::vector<QSet<QString>> measured(columns.size());
    for (int row = 0; row < int(rows.size()); ++row) {
        const QStringList& texts = rows[size_t(row)];
        for (int column = 0; column < int(columns.size()); ++column) {
            const ResultsColumns::Field field = columns[size_t(column)].field;
            if (field == ResultsColumns::Field::Grade) {
                // The badge shows the grade; the item's text stays empty, its
                // accessible text keeps the grade for screen readers.
                QTableWidgetItem* grade = cell(QString());
                grade->setData(Qt::AccessibleTextRole, texts[column]);
                grade->setData(kGradeRole, texts[column]);
                grade->setForeground(badgeColor(texts[column]));
                m_table->setItem(row, column, grade);
                widths[size_t(column)] = std::max(widths[size_t(column)], kBadgeWidth);
                continue;
            }
            // Marks and grades repeat down a column: each distinct text is measured once.
            if (!measured[size_t(column)].contains(texts[column])) {
                measured[size_t(column)].insert(texts[column]);
                widths[size_t(column)] = std::max(widths[size_t(column)], cellMetrics.horizontalAdvance(texts[column]));
            }
            m_table->setItem(row, column, cell(texts[column], field != ResultsColumns::Field::Name));
        }
    }

    for (int column = 0; column < int(columns.size()); ++column)
        m_table->horizontalHeader()->resizeSection(column, widths[size_t(column)] + kCellPadding);
    const int rowHeight = std::max(cellMetrics.height(), kBadgeHeight) + 6;
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);

    // The table shows every row; the preview around it scrolls down, the table itself sideways.
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth() +
                 m_table->horizontalScrollBar()->sizeHint().height() + rowHeight * m_table->rowCount();
    m_table->setFixedHeight(height);
    // No wider than its columns, so a narrow class does not trail an empty band.
    int width = 2 * m_table->frameWidth();
    for (int column = 0; column < m_table->columnCount(); ++column)
        width += m_table->horizontalHeader()->sectionSize(column);
    m_table->setMaximumWidth(width);
}

QColor ReportPreview::badgeColor(const QString& grade)
{
    // A to D in their own colours; "E", "INC." and a missing grade in E's red.
    static const QStringList passing = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D")};
    return Theme::gradeColor(passing.contains(grade) ? grade : QStringLiteral("E"));
}
