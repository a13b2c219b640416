#include "reports/report_cards_document.h"

#include "reports/grid_table.h"
#include "reports/page_canvas.h"
#include "reports/report_state.h"
#include "results/grading.h"

#include <QHash>
#include <QPagedPaintDevice>

namespace {
const QColor kHeadingColor(0x26, 0x32, 0x38);
const QColor kAddressColor(0x61, 0x61, 0x61);
const QColor kHeadingFill(0xEE, 0xEE, 0xEE);
const QColor kTotalsFill(0xF5, 0xF5, 0xF5);
const QString kSignatureLine = QStringLiteral("____________________");
constexpr double kSegmentGap = 30;

class CardWriter {
public:
    CardWriter(const ReportState& state, PageCanvas& canvas)
        : m_state(state), m_canvas(canvas), m_reported(state.reportedPupils())
    {
        if (state.profile) {
            m_school = state.profile->school_name;
            m_address = QString(state.profile->address).replace(QLatin1Char('\n'), QStringLiteral(" | "));
            m_phone = state.profile->phone;
        } else {
            m_school = QStringLiteral("SCHOOL NAME");
        }
        m_className = state.className();
        m_examHeader = state.examHeader();
    }

    void write()
    {
        for (size_t i = 0; i < m_reported.size(); ++i) {
            if (i > 0)
                m_canvas.newPage();
            writeCard(m_reported[i]);
        }
    }

private:
    // A heading line takes at most two lines, so a long name or title leaves the card its table.
    void centredLine(const QString& text, bool bold, double size, const QColor& color = Qt::black)
    {
        const FittedText fitted = m_canvas.fitLines(text, bold, size, m_canvas.width(), 2);
        m_canvas.drawText(fitted, 0, m_y, m_canvas.width(), Qt::AlignHCenter, color);
        m_y += fitted.height;
    }

    void rule()
    {
        m_canvas.drawLine(0, m_y + 8, m_canvas.width(), m_y + 8, 0.5);
        m_y += 16;
    }

    // Heading block and pupil line, at the top of every page of the pupil's card.
    void writeHead(const StudentRecord& pupil)
    {
        m_y = 0;
        centredLine(m_school, true, 16, kHeadingColor);
        m_y += 2;
        centredLine(m_address, false, 8, kAddressColor);
        if (!m_phone.isEmpty())
            centredLine(QStringLiteral("Tel: ") + m_phone, false, 8, kAddressColor);
        m_y += 6;
        centredLine(QStringLiteral("STUDENT PROGRESS REPORT"), true, 14);
        centredLine(m_examHeader, true, 10);
        m_y += 4;
        centredLine(QStringLiteral("Class: ") + m_className + QStringLiteral("     Stream: ") + pupil.stream, false, 9);
        rule();
        m_y += 4;
        writePupilLine(pupil);
        m_y += 8;
    }

    // "Student: name", "Sex: x" and "Roll No: n" side by side 30 points apart; one
    // under the other when a long name leaves no room, the name wrapping if need be.
    void writePupilLine(const StudentRecord& pupil)
    {
        const QList<QPair<QString, QString>> segments{{QStringLiteral("Student: "), pupil.fullName()},
                                                      {QStringLiteral("Sex: "), pupil.sex},
                                                      {QStringLiteral("Roll No: "), QString::number(pupil.no)}};
        double together = kSegmentGap * (segments.size() - 1);
        for (const auto& [label, value] : segments)
            together += m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
        const bool oneLine = together <= m_canvas.width();
        double x = 0;
        double lineHeight = 0;
        for (const auto& [label, value] : segments) {
            const double labelWidth = m_canvas.textWidth(label, true, 10);
            const FittedText text = m_canvas.fitLines(value, false, 10, m_canvas.width() - labelWidth, 2);
            m_canvas.drawRun(label, true, 10, x, m_y);
            m_canvas.drawText(text, x + labelWidth, m_y, m_canvas.width() - x - labelWidth, Qt::AlignLeft);
            const double height = std::max(text.height, m_canvas.lineHeight(true, 10));
            if (oneLine) {
                x += labelWidth + text.width + kSegmentGap;
                lineHeight = std::max(lineHeight, height);
            } else {
                m_y += height;
            }
        }
        m_y += lineHeight;
    }

    std::vector<GridRow> tableRows(const StudentRecord& pupil) const
    {
        // The later row wins when two rows share a subject.
        QHash<qint64, const StudentMark*> marks;
        for (const StudentMark& mark : m_state.marks) {
            if (pupil.id && mark.student_id == *pupil.id)
                marks.insert(mark.subject_id, &mark);
        }
        auto cell = [](const QString& text, bool centred = true) { return GridCell{text, false, 9, centred, 1}; };
        std::vector<GridRow> rows;
        for (const SchoolSubject& subject : m_state.subjects) {
            const StudentMark* mark = subject.id ? marks.value(*subject.id, nullptr) : nullptr;
            const QString none = QStringLiteral("-");
            rows.push_back({{cell(subject.name, false), cell(mark ? Grading::markCellText(*mark) : none),
                             cell(mark ? mark->grade : none), cell(mark ? Grading::positionText(*mark) : none)},
                            QColor()});
        }
        auto bold = [](const QString& text) { return GridCell{text, true, 10, true, 1}; };
        rows.push_back({{bold(QStringLiteral("TOTAL")), bold(QString::number(pupil.total, 'f', 1)), bold({}), bold({})},
                        kTotalsFill});
        rows.push_back({{bold(QStringLiteral("AVERAGE")), bold(QString::number(pupil.average, 'f', 1)),
                         bold(pupil.overall_grade), bold({})},
                        kTotalsFill});
        return rows;
    }

    double footerHeight()
    {
        return 8 + m_canvas.lineHeight(true, 10) + 20 + 16 + 6 + 2 * m_canvas.lineHeight(false, 8);
    }

    void writeFooter(const StudentRecord& pupil)
    {
        m_y += 8;
        const QString label = QStringLiteral("Overall Position: ");
        const QString value = QString::number(pupil.overall_position) + QStringLiteral(" out of ") +
                              QString::number(m_reported.size());
        const double width = m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
        const double x = (m_canvas.width() - width) / 2;
        m_canvas.drawRun(label, true, 10, x, m_y);
        m_canvas.drawRun(value, false, 10, x + m_canvas.textWidth(label, true, 10), m_y);
        m_y += m_canvas.lineHeight(true, 10) + 20;
        rule();
        m_y += 6;

        // Three blocks with equal space around each.
        const QStringList labels{QStringLiteral("Class Teacher"), QStringLiteral("Head Teacher"),
                                 QStringLiteral("Date")};
        double blockWidth = m_canvas.textWidth(kSignatureLine, false, 8);
        for (const QString& text : labels)
            blockWidth = std::max(blockWidth, m_canvas.textWidth(text, false, 8));
        const double space = (m_canvas.width() - 3 * blockWidth) / 3;
        const double lineHeight = m_canvas.lineHeight(false, 8);
        for (int i = 0; i < 3; ++i) {
            const double centre = space / 2 + i * (blockWidth + space) + blockWidth / 2;
            const double lineWidth = m_canvas.textWidth(kSignatureLine, false, 8);
            m_canvas.drawRun(kSignatureLine, false, 8, centre - lineWidth / 2, m_y);
            m_canvas.drawRun(labels[i], false, 8, centre - m_canvas.textWidth(labels[i], false, 8) / 2,
                             m_y + lineHeight);
        }
        m_y += 2 * lineHeight;
    }

    void writeCard(const StudentRecord& pupil)
    {
        writeHead(pupil);
        GridTable table(m_canvas, {160, 60, 60, 60}, m_canvas.width(), 6, 4, 0.5);
        const GridRow heading{{{QStringLiteral("SUBJECT"), true, 9, true, 1},
                               {QStringLiteral("MARKS"), true, 9, true, 1},
                               {QStringLiteral("GRADE"), true, 9, true, 1},
                               {QStringLiteral("RANK"), true, 9, true, 1}},
                              kHeadingFill};
        const GridTable::LaidRow laidHeading = table.layout(heading);
        const std::vector<GridRow> rows = tableRows(pupil);
        std::vector<GridTable::LaidRow> laid;
        laid.reserve(rows.size());
        for (const GridRow& row : rows)
            laid.push_back(table.layout(row));
        size_t next = 0;
        while (next < laid.size()) {
            std::vector<GridTable::LaidRow> segment{laidHeading};
            double bottom = m_y + laidHeading.height;
            // At least one row per page, so an oversized row cannot stall the loop.
            do {
                segment.push_back(laid[next]);
                bottom += laid[next].height;
                ++next;
            } while (next < laid.size() && bottom + laid[next].height <= m_canvas.height());
            m_y = table.draw(segment, 0, m_y);
            if (next < laid.size()) {
                m_canvas.newPage();
                writeHead(pupil);
            }
        }
        if (m_y + footerHeight() > m_canvas.height()) {
            m_canvas.newPage();
            writeHead(pupil);
        }
        writeFooter(pupil);
    }

    const ReportState& m_state;
    PageCanvas& m_canvas;
    std::vector<StudentRecord> m_reported;
    QString m_school;
    QString m_address;
    QString m_phone;
    QString m_className;
    QString m_examHeader;
    double m_y = 0;
};
}  // namespace

bool ReportCardsDocument::draw(const ReportState& state, QPagedPaintDevice& device)
{
    const std::optional<QString> family = PageCanvas::documentFamily();
    if (!family)
        return false;
    PageCanvas canvas(device, *family);
    if (!canvas.isActive())
        return false;
    CardWriter(state, canvas).write();
    return canvas.finish();
}
