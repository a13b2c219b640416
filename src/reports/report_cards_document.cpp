#include "reports/report_cards_document.h"

#include "reports/grid_table.h"
#include "reports/page_canvas.h"
#include "reports/report_state.h"
#include "reports/trend_chart.h"
#include "results/exam_dates.h"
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
constexpr double kChartHeight = 170;  // points: the trend chart in the card's lower half
constexpr double kChartShare = 0.8;   // of the width between the margins
constexpr double kRemarkSize = 9.5;   // points: a remark's two lines, or three before it shrinks
// points: the least a remark of the longest length allowed shrinks to, in the widest
// characters a person types (160 "W", or emoji), on the A4 card.
constexpr double kSmallestRemark = 6;
constexpr double kSignatureColumn = 130;  // points: the signature beside a remark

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

    void write(std::optional<qint64> onlyStudentId)
    {
        bool first = true;
        for (const StudentRecord& pupil : m_reported) {
            if (onlyStudentId && pupil.id != onlyStudentId)
                continue;
            if (!first)
                m_canvas.newPage();
            first = false;
            writeCard(pupil);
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

    // A pupil with an earlier exam has two more columns: the previous mark and the change.
    std::vector<GridRow> tableRows(const StudentRecord& pupil, const ExamProgress::Progress* progress) const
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
            GridRow row{{cell(subject.name, false), cell(mark ? Grading::markCellText(*mark) : none),
                         cell(mark ? mark->grade : none), cell(mark ? Grading::positionText(*mark) : none)},
                        QColor()};
            if (progress) {
                const auto found = subject.id ? progress->subjects.find(*subject.id) : progress->subjects.end();
                const bool known = found != progress->subjects.end();
                const QString previous =
                    known && !found->second.previousText.isEmpty() ? found->second.previousText : none;
                const QString change =
                    known && found->second.changeTenths ? ExamProgress::changeText(*found->second.changeTenths) : none;
                row.cells.push_back(cell(previous));
                row.cells.push_back(cell(change));
            }
            rows.push_back(row);
        }
        auto bold = [](const QString& text) { return GridCell{text, true, 10, true, 1}; };
        GridRow total{{bold(QStringLiteral("TOTAL")), bold(QString::number(pupil.total, 'f', 1)), bold({}), bold({})},
                      kTotalsFill};
        GridRow average{{bold(QStringLiteral("AVERAGE")), bold(QString::number(pupil.average, 'f', 1)),
                         bold(pupil.overall_grade), bold({})},
                        kTotalsFill};
        if (progress) {
            const QString none = QStringLiteral("-");
            total.cells.push_back(bold(progress->previousTotalTenths
                                           ? QString::number(double(*progress->previousTotalTenths) / 10.0, 'f', 1)
                                           : none));
            total.cells.push_back(
                bold(progress->totalChangeTenths ? ExamProgress::changeText(*progress->totalChangeTenths) : none));
            average.cells.push_back(bold(QString::number(progress->previous.average, 'f', 1)));
            average.cells.push_back(
                bold(progress->averageChangeTenths ? ExamProgress::changeText(*progress->averageChangeTenths) : none));
        }
        rows.push_back(total);
        rows.push_back(average);
        return rows;
    }

    // A teacher's remark laid out whole in its box: the box is two lines high at
    // kRemarkSize, or three when the remark needs more, and the text shrinks until it
    // fits that; any remark of the length allowed fits by kSmallestRemark.
    struct Remark {
        FittedText text;
        double box = 0;  // points
    };

    Remark fitRemark(const QString& text)
    {
        const double width = remarkWidth();
        const double two = m_canvas.linesHeight(false, kRemarkSize, 2);
        if (const std::optional<FittedText> fitted =
                m_canvas.fitShrinking(text, false, kRemarkSize, kRemarkSize, width, two))
            return {*fitted, two};
        const double three = m_canvas.linesHeight(false, kRemarkSize, 3);
        if (const std::optional<FittedText> fitted =
                m_canvas.fitShrinking(text, false, kRemarkSize, kSmallestRemark, width, three))
            return {*fitted, three};
        // Longer than a remark may be (kept from before the length was counted as it is
        // now): three lines ending in "…" after the last whole word.
        return {m_canvas.fitLines(text, false, kRemarkSize, width, 3, true), three};
    }

    double remarkWidth() const { return m_canvas.width() - kSignatureColumn - 12; }

    double footerHeight(const StudentRecord& pupil, const ExamProgress::Progress* progress)
    {
        double signatures = 20 + 16 + 6 + 2 * m_canvas.lineHeight(false, 8);
        if (const PrintedRemarks* remarks = m_state.remarksOf(pupil)) {
            signatures = 14 + 16 + 4 + remarkHeight(fitRemark(remarks->class_teacher)) +
                         remarkHeight(fitRemark(remarks->head_teacher)) + 6;
        }
        return 8 + m_canvas.lineHeight(true, 10) + (progress ? progressHeight(*progress) : 0) + signatures +
               datesHeight();
    }

    // A teacher's remark: its label, its box of text and, beside it, the teacher's
    // signature line.
    double remarkHeight(const Remark& remark)
    {
        return m_canvas.lineHeight(true, 9) + remark.box + m_canvas.lineHeight(false, 8);
    }

    void writeRemark(const QString& label, const QString& text, const QString& signer)
    {
        m_canvas.drawRun(label, true, 9, 0, m_y);
        const double top = m_y + m_canvas.lineHeight(true, 9);
        const Remark remark = fitRemark(text);
        m_canvas.drawText(remark.text, 0, top, remarkWidth(), Qt::AlignLeft);
        const double lineHeight = m_canvas.lineHeight(false, 8);
        const double bottom = top + remark.box;
        const double centre = m_canvas.width() - kSignatureColumn / 2;
        m_canvas.drawRun(kSignatureLine, false, 8, centre - m_canvas.textWidth(kSignatureLine, false, 8) / 2,
                         bottom - lineHeight);
        m_canvas.drawRun(signer, false, 8, centre - m_canvas.textWidth(signer, false, 8) / 2, bottom);
        m_y = bottom + lineHeight;
    }

    double datesHeight() const { return m_state.closingDate.isEmpty() && m_state.openingDate.isEmpty() ? 0 : 10 + 14; }

    // "Term Closes: 03/04/2026" and "Next Term Opens: 27/04/2026", those that are set,
    // side by side across the width.
    void writeDates()
    {
        QList<QPair<QString, QString>> dates;
        if (!m_state.closingDate.isEmpty())
            dates.append({QStringLiteral("Term Closes: "), ExamDates::shown(m_state.closingDate)});
        if (!m_state.openingDate.isEmpty())
            dates.append({QStringLiteral("Next Term Opens: "), ExamDates::shown(m_state.openingDate)});
        if (dates.isEmpty())
            return;
        m_y += 10;
        const double share = m_canvas.width() / dates.size();
        for (qsizetype i = 0; i < dates.size(); ++i) {
            const QString& label = dates[i].first;
            const QString& value = dates[i].second;
            const double width = m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
            const double x = share * double(i) + (share - width) / 2;
            m_canvas.drawRun(label, true, 10, x, m_y);
            m_canvas.drawRun(value, false, 10, x + m_canvas.textWidth(label, true, 10), m_y);
        }
        m_y += 14;
    }

    QString sinceText(const ExamProgress::Progress& progress) const
    {
        return QStringLiteral("Progress since ") + progress.previous.label() + QStringLiteral(" (") +
               progress.previous.className + QStringLiteral(")");
    }

    double progressHeight(const ExamProgress::Progress& progress)
    {
        return 14 + m_canvas.fitLines(sinceText(progress), true, 10, m_canvas.width(), 2).height + 4 +
               m_canvas.lineHeight(true, 10) + 10 + kChartHeight;
    }

    // Runs of (text, bold) centred on one line at 10 points.
    void centredRuns(const QList<QPair<QString, bool>>& runs)
    {
        double width = 0;
        for (const auto& run : runs)
            width += m_canvas.textWidth(run.first, run.second, 10);
        double x = std::max(0.0, (m_canvas.width() - width) / 2);
        for (const auto& run : runs) {
            m_canvas.drawRun(run.first, run.second, 10, x, m_y);
            x += m_canvas.textWidth(run.first, run.second, 10);
        }
        m_y += m_canvas.lineHeight(true, 10);
    }

    // Under the position line: the previous exam, its average and position with the
    // changes since, and the chart of the averages over the last exams.
    void writeProgress(const ExamProgress::Progress& progress)
    {
        m_y += 14;
        centredLine(sinceText(progress), true, 10);
        m_y += 4;
        QString places;
        if (progress.positionChange)
            places = QStringLiteral(" (") + ExamProgress::placesText(*progress.positionChange) + QStringLiteral(")");
        // An average that counts a missed paper as 0 is not compared, and the card says so.
        const QString averageChange = progress.averageChangeTenths
                                          ? ExamProgress::changeText(*progress.averageChangeTenths)
                                          : QStringLiteral("ABS, not compared");
        centredRuns({{QStringLiteral("Previous Average: "), true},
                     {QString::number(progress.previous.average, 'f', 1), false},
                     {QStringLiteral(" (") + averageChange + QStringLiteral(")          "), false},
                     {QStringLiteral("Previous Position: "), true},
                     {progress.previous.positionText() + places, false}});
        m_y += 10;
        const double chartWidth = m_canvas.width() * kChartShare;
        const QRectF box((m_canvas.width() - chartWidth) / 2, m_y, chartWidth, kChartHeight);
        const std::vector<TrendChart::Point> points = TrendChart::pointsOf(progress.trend);
        const QFont font = m_canvas.documentFont(false, 7.5);
        ShapedTexts* texts = &m_canvas.shapedTexts();
        m_canvas.paintIn(box, [&points, &font, texts](QPainter& painter, const QRectF& area, double unit) {
            TrendChart::paint(painter, area, points, font, unit, texts);
        });
        m_y += kChartHeight;
    }

    void writeFooter(const StudentRecord& pupil, const ExamProgress::Progress* progress)
    {
        m_y += 8;
        const QString label = QStringLiteral("Overall Position: ");
        const QString value =
            QString::number(pupil.overall_position) + QStringLiteral(" out of ") + QString::number(m_reported.size());
        const double width = m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
        const double x = (m_canvas.width() - width) / 2;
        m_canvas.drawRun(label, true, 10, x, m_y);
        m_canvas.drawRun(value, false, 10, x + m_canvas.textWidth(label, true, 10), m_y);
        m_y += m_canvas.lineHeight(true, 10);
        if (progress)
            writeProgress(*progress);
        if (const PrintedRemarks* remarks = m_state.remarksOf(pupil)) {
            m_y += 14;
            rule();
            m_y += 4;
            writeRemark(QStringLiteral("Class Teacher's Remark:"), remarks->class_teacher,
                        QStringLiteral("Class Teacher"));
            m_y += 6;
            writeRemark(QStringLiteral("Head Teacher's Remark:"), remarks->head_teacher,
                        QStringLiteral("Head Teacher"));
            writeDates();
            return;
        }
        m_y += 20;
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
        writeDates();
    }

    void writeCard(const StudentRecord& pupil)
    {
        writeHead(pupil);
        const ExamProgress::Progress* progress = m_state.progressOf(pupil);
        std::vector<double> weights{160, 60, 60, 60};
        GridRow heading{{{QStringLiteral("SUBJECT"), true, 9, true, 1},
                         {QStringLiteral("MARKS"), true, 9, true, 1},
                         {QStringLiteral("GRADE"), true, 9, true, 1},
                         {QStringLiteral("RANK"), true, 9, true, 1}},
                        kHeadingFill};
        if (progress) {
            weights.insert(weights.end(), {60, 60});
            heading.cells.push_back({QStringLiteral("PREVIOUS"), true, 9, true, 1});
            heading.cells.push_back({QStringLiteral("CHANGE"), true, 9, true, 1});
        }
        GridTable table(m_canvas, weights, m_canvas.width(), 6, 4, 0.5);
        const GridTable::LaidRow laidHeading = table.layout(heading);
        const std::vector<GridRow> rows = tableRows(pupil, progress);
        std::vector<GridTable::LaidRow> laid;
        laid.reserve(rows.size());
        for (const GridRow& row : rows)
            laid.push_back(table.layout(row));
        m_y = table.drawPaged(laidHeading, laid, 0, m_y, m_canvas.height(), [this, &pupil] {
            m_canvas.newPage();
            writeHead(pupil);
            return m_y;
        });
        if (m_y + footerHeight(pupil, progress) > m_canvas.height()) {
            m_canvas.newPage();
            writeHead(pupil);
        }
        writeFooter(pupil, progress);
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

bool ReportCardsDocument::draw(const ReportState& state, QPagedPaintDevice& device, std::optional<qint64> onlyStudentId)
{
    return PageCanvas::drawDocument(
        device, [&state, onlyStudentId](PageCanvas& canvas) { CardWriter(state, canvas).write(onlyStudentId); });
}
