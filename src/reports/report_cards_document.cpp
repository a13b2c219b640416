#include "reports/report_cards_document.h"

#include "calendar/exam_dates.h"
#include "marks/grade_key.h"
#include "marks/grading.h"
#include "reports/card_layout.h"
#include "pages/document_frame.h"
#include "pages/grid_table.h"
#include "pages/page_canvas.h"
#include "reports/report_state.h"
#include "reports/trend_chart.h"

#include <QHash>
#include <QPagedPaintDevice>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
const QString kSignatureLine = QStringLiteral("____________________");
constexpr double kSegmentGap = 30;
constexpr double kRuleBand = 16;  // points: a rule across the width, in the middle of its band
// points above and below a table cell's text: as the card was always set, the least a
// full page leaves, and the most a short table is given.
constexpr double kPad = 4;
constexpr double kLeastPad = 2;
constexpr double kMostPad = 8;
constexpr double kKeyPad = 3;  // the grade key's, as small as it is
constexpr double kMostKeyPad = 6;
// points: the trend chart in the card's lower half, at its natural height, the least a
// full page leaves it (its figures still apart) and the most it is given.
constexpr double kChartHeight = 170;
constexpr double kLeastChart = 90;
constexpr double kMostChart = 230;
constexpr double kChartShare = 0.8;  // of the width between the margins
constexpr double kRemarkSize = 9.5;  // points: a remark's two lines, or three before it shrinks
// points: the least a remark of the longest length allowed shrinks to, in the widest
// characters a person types (160 "W", or emoji), on the A4 card.
constexpr double kSmallestRemark = 6;
constexpr double kSignatureColumn = 130;  // points: the signature beside a remark
// points: the most room a page with space to spare adds above each signature line.
constexpr double kMostSigningRoom = 24;
constexpr double kMostSignaturesRoom = 54;
// What a term's (year's) card says under a pupil's missed papers.
const QString kMissedRule = QStringLiteral("Each mark is weighted over the %1 the paper was sat in.");

using Block = ReportCardsDocument::Block;

// The card's blocks, top to bottom.
constexpr Block kCardOrder[] = {Block::Heading,  Block::Pupil,   Block::Subjects,   Block::Position, Block::GradeKey,
                                Block::Progress, Block::Remarks, Block::Signatures, Block::Dates};

// A block laid out for its card: its sizes, and how it draws from the writer's y
// (advancing it by its height plus `extra`, which is between -shrink and +grow).
struct LaidBlock {
    Block kind;
    CardLayout::Block size;
    std::function<void(double extra)> draw;
};

class CardWriter : public DocumentFrame {
public:
    CardWriter(const ReportState& state, PageCanvas& canvas, std::optional<qint64> onlyStudentId,
               std::vector<ReportCardsDocument::Placed>* placed)
        : DocumentFrame(canvas, DocumentStyle::cards()), m_state(state), m_onlyStudentId(onlyStudentId),
          m_placed(placed), m_reported(state.reportedPupils()), m_letterhead(Letterhead::of(state.profile))
    {
        m_className = state.className();
        m_examHeader = state.examHeader();
    }

private:
    void writePages() override
    {
        bool first = true;
        for (const StudentRecord& pupil : m_reported) {
            if (m_onlyStudentId && pupil.id != m_onlyStudentId)
                continue;
            if (!first)
                startPage();
            first = false;
            writeCard(pupil);
        }
    }

    void rule()
    {
        m_canvas.drawLine(0, m_y + kRuleBand / 2, m_canvas.width(), m_y + kRuleBand / 2, 0.5);
        m_y += kRuleBand;
    }

    // Draws the block from `top` with `extra` points more than its natural height, and
    // notes where it went.
    void drawBlock(const LaidBlock& block, double top, double extra)
    {
        m_y = top;
        block.draw(extra);
        place(block.kind, top, m_y);
    }

    void place(Block kind, double top, double bottom)
    {
        if (m_placed)
            m_placed->push_back({kind, m_page - 1, QRectF(0, top, m_canvas.width(), bottom - top)});
    }

    // The heading: the school, its address and telephone, the title, the exam (with how
    // a year's result is made) and the class line, each centred on at most two lines
    // (so a long name or title leaves the card its table), over a rule.
    LaidBlock heading(const StudentRecord& pupil)
    {
        auto lines = std::make_shared<CentredLines>(m_canvas);
        lines->addLetterhead(m_letterhead, DocumentStyle::letterhead());
        lines->add(QStringLiteral("STUDENT PROGRESS REPORT"), true, 14, DocumentStyle::ink(), 6);
        lines->add(m_examHeader, true, 10);
        // A year's result says how it is made: from one exam, or from its terms by their weights.
        if (m_state.combined && !m_state.combined->basis.isEmpty())
            lines->add(m_state.combined->basis, false, 8.5, DocumentStyle::quiet(), 1);
        lines->add(QStringLiteral("Class: ") + m_className + QStringLiteral("     Stream: ") + pupil.stream, false, 9,
                   DocumentStyle::ink(), 4);
        return {Block::Heading, {lines->height() + kRuleBand}, [this, lines](double) {
                    m_y = lines->draw(m_y);
                    rule();
                }};
    }

    // "Student: name", "Sex: x" and "Roll No: n" side by side 30 points apart; one
    // under the other when a long name leaves no room, the name wrapping if need be.
    LaidBlock pupilLine(const StudentRecord& pupil)
    {
        struct Piece {
            QString label;
            double x = 0;
            double dy = 0;
            double labelWidth = 0;
            FittedText value;
        };
        const QList<QPair<QString, QString>> segments{{QStringLiteral("Student: "), pupil.fullName()},
                                                      {QStringLiteral("Sex: "), pupil.sex},
                                                      {QStringLiteral("Roll No: "), QString::number(pupil.no)}};
        double together = kSegmentGap * double(segments.size() - 1);
        for (const auto& [label, value] : segments)
            together += m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
        const bool oneLine = together <= m_canvas.width();
        auto pieces = std::make_shared<std::vector<Piece>>();
        double x = 0;
        double dy = 0;
        double lineHeight = 0;
        for (const auto& [label, value] : segments) {
            const double labelWidth = m_canvas.textWidth(label, true, 10);
            const FittedText text = m_canvas.fitLines(value, false, 10, m_canvas.width() - labelWidth, 2);
            pieces->push_back({label, x, dy, labelWidth, text});
            const double height = std::max(text.height, m_canvas.lineHeight(true, 10));
            if (oneLine) {
                x += labelWidth + text.width + kSegmentGap;
                lineHeight = std::max(lineHeight, height);
            } else {
                dy += height;
            }
        }
        const double height = dy + lineHeight;
        return {Block::Pupil, {height, 0, 0, 4, 2, 0}, [this, pieces, height](double) {
                    for (const Piece& piece : *pieces) {
                        m_canvas.drawRun(piece.label, true, 10, piece.x, m_y + piece.dy);
                        m_canvas.drawText(piece.value, piece.x + piece.labelWidth, m_y + piece.dy,
                                          m_canvas.width() - piece.x - piece.labelWidth, Qt::AlignLeft);
                    }
                    m_y += height;
                }};
    }

    // The subject table's column weights: SUBJECT, MARKS, GRADE, RANK, and with an
    // earlier exam PREVIOUS and CHANGE; a term's or year's result has each exam's (or
    // term's) mark before its own.
    std::vector<double> tableWeights(const ExamProgress::Progress* progress) const
    {
        if (const std::optional<CombinedResult>& combined = m_state.combined) {
            std::vector<double> weights{160};
            weights.insert(weights.end(), combined->columns.size(), 55);
            weights.insert(weights.end(), {60, 50, 50});
            return weights;
        }
        std::vector<double> weights{160, 60, 60, 60};
        if (progress)
            weights.insert(weights.end(), {60, 60});
        return weights;
    }

    GridRow tableHeading(const ExamProgress::Progress* progress) const
    {
        if (const std::optional<CombinedResult>& combined = m_state.combined) {
            // Each exam's share of the result under its name: "Mid-term 40%".
            GridRow heading{{{QStringLiteral("SUBJECT"), true, 9, true, 1}}, DocumentStyle::headingFill()};
            for (size_t k = 0; k < combined->columns.size(); ++k)
                heading.cells.push_back(
                    {combined->columns[k].shortTitle + QLatin1Char(' ') + combined->shareText(k), true, 8, true, 1});
            heading.cells.push_back({combined->resultTitle(), true, 9, true, 1});
            heading.cells.push_back({QStringLiteral("GRADE"), true, 9, true, 1});
            heading.cells.push_back({QStringLiteral("RANK"), true, 9, true, 1});
            return heading;
        }
        GridRow heading{{{QStringLiteral("SUBJECT"), true, 9, true, 1},
                         {QStringLiteral("MARKS"), true, 9, true, 1},
                         {QStringLiteral("GRADE"), true, 9, true, 1},
                         {QStringLiteral("RANK"), true, 9, true, 1}},
                        DocumentStyle::headingFill()};
        if (progress) {
            heading.cells.push_back({QStringLiteral("PREVIOUS"), true, 9, true, 1});
            heading.cells.push_back({QStringLiteral("CHANGE"), true, 9, true, 1});
        }
        return heading;
    }

    // A pupil with an earlier exam has two more columns: the previous mark and the change.
    std::vector<GridRow> tableRows(const StudentRecord& pupil, const ExamProgress::Progress* progress) const
    {
        if (m_state.combined)
            return combinedRows(pupil, *m_state.combined);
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
                        {}};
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
                      DocumentStyle::totalsFill()};
        GridRow average{{bold(QStringLiteral("AVERAGE")), bold(QString::number(pupil.average, 'f', 1)),
                         bold(pupil.overall_grade), bold({})},
                        DocumentStyle::totalsFill()};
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

    // A term's or year's result: each exam's mark beside the result's mark, grade and
    // rank, and each exam's total and average beside the result's.
    std::vector<GridRow> combinedRows(const StudentRecord& pupil, const CombinedResult& combined) const
    {
        const CombinedResult::PupilColumns* columns = pupil.id ? combined.of(*pupil.id) : nullptr;
        const size_t count = combined.columns.size();
        auto cell = [](const QString& text, bool centred = true) { return GridCell{text, false, 9, centred, 1}; };
        auto bold = [](const QString& text) { return GridCell{text, true, 10, true, 1}; };
        auto columnText = [&](const std::vector<QString>* texts, size_t k) {
            return texts && k < texts->size() ? (*texts)[k] : QStringLiteral("-");
        };
        // The later row wins when two rows share a subject, as on the exam's card.
        QHash<qint64, const StudentMark*> marks;
        for (const StudentMark& mark : m_state.marks) {
            if (pupil.id && mark.student_id == *pupil.id)
                marks.insert(mark.subject_id, &mark);
        }
        std::vector<GridRow> rows;
        for (size_t j = 0; j < m_state.subjects.size(); ++j) {
            const SchoolSubject& subject = m_state.subjects[j];
            const StudentMark* mark = subject.id ? marks.value(*subject.id, nullptr) : nullptr;
            GridRow row{{cell(subject.name, false)}, QColor()};
            for (size_t k = 0; k < count; ++k)
                row.cells.push_back(
                    cell(columnText(columns && j < columns->marks.size() ? &columns->marks[j] : nullptr, k)));
            const QString none = QStringLiteral("-");
            // The result's mark with its tenth, as the exams' beside it.
            const QString markText = !mark                      ? none
                                     : Grading::isAbsent(*mark) ? Grading::kAbsent
                                                                : QString::number(mark->marks, 'f', 1);
            row.cells.push_back(GridCell{markText, true, 9, true, 1});
            row.cells.push_back(cell(mark ? mark->grade : none));
            row.cells.push_back(cell(mark ? Grading::positionText(*mark) : none));
            rows.push_back(row);
        }
        GridRow total{{bold(QStringLiteral("TOTAL"))}, DocumentStyle::totalsFill()};
        GridRow average{{bold(QStringLiteral("AVERAGE"))}, DocumentStyle::totalsFill()};
        for (size_t k = 0; k < count; ++k) {
            total.cells.push_back(bold(columnText(columns ? &columns->totals : nullptr, k)));
            average.cells.push_back(bold(columnText(columns ? &columns->averages : nullptr, k)));
        }
        total.cells.insert(total.cells.end(), {bold(QString::number(pupil.total, 'f', 1)), bold({}), bold({})});
        average.cells.insert(average.cells.end(),
                             {bold(QString::number(pupil.average, 'f', 1)), bold(pupil.overall_grade), bold({})});
        rows.push_back(total);
        rows.push_back(average);
        return rows;
    }

    // The subject table of one card, laid out once; its rows grow or give up padding
    // by the same amount each, so the text stays centred in every cell.
    struct Table {
        Table(PageCanvas& canvas, const std::vector<double>& weights, GridRow heading, std::vector<GridRow> rows)
            : grid(canvas, weights, canvas.width(), 6, kPad, 0.5), headingRow(std::move(heading)),
              bodyRows(std::move(rows))
        {
            laidHeading = grid.layout(headingRow);
            laid.reserve(bodyRows.size());
            for (const GridRow& row : bodyRows)
                laid.push_back(grid.layout(row));
        }
        double height() const
        {
            double height = laidHeading.height;
            for (const GridTable::LaidRow& row : laid)
                height += row.height;
            return height;
        }
        double rowCount() const { return double(laid.size() + 1); }

        GridTable grid;
        GridRow headingRow;
        std::vector<GridRow> bodyRows;  // the laid rows point into these
        GridTable::LaidRow laidHeading;
        std::vector<GridTable::LaidRow> laid;
    };

    LaidBlock subjects(const std::shared_ptr<Table>& table)
    {
        const double rows = table->rowCount();
        CardLayout::Block size{table->height(), rows * 2 * (kPad - kLeastPad), rows * 2 * (kMostPad - kPad), 8, 4, 10};
        return {Block::Subjects, size, [this, table](double extra) {
                    const double pad = extra / (2 * table->rowCount());
                    std::vector<GridTable::LaidRow> rows{table->laidHeading};
                    rows.insert(rows.end(), table->laid.begin(), table->laid.end());
                    for (GridTable::LaidRow& row : rows)
                        row.height += 2 * pad;
                    m_y = table->grid.draw(rows, 0, m_y);
                }};
    }

    // The grade key, laid out once per document for each width of the subject table.
    struct Key {
        Key(PageCanvas& canvas, const std::vector<double>& weights)
            : grid(canvas, weights, canvas.width(), 6, kKeyPad, 0.5)
        {
        }
        GridTable grid;
        std::vector<GridRow> rows;  // the laid rows point into these
        std::vector<GridTable::LaidRow> laid;
        FittedText note;
        double height = 0;
    };

    std::shared_ptr<Key> layKey(const std::vector<double>& weights)
    {
        const std::vector<Grading::Band>& grades = Grading::bands();
        double rest = 0;
        for (size_t i = 1; i < weights.size(); ++i)
            rest += weights[i];
        std::vector<double> keyWeights{weights.front()};
        keyWeights.insert(keyWeights.end(), grades.size(), rest / double(grades.size()));
        auto key = std::make_shared<Key>(m_canvas, keyWeights);
        GridRow heading{{{QStringLiteral("GRADE KEY"), true, 9, true, 1}}, DocumentStyle::headingFill()};
        for (const Grading::Band& grade : grades)
            heading.cells.push_back({grade.grade, true, 9, true, 1});
        key->rows.push_back(heading);
        const std::vector<GradeKey::Line> lines = GradeKey::linesFor(m_state.subjects);
        for (const GradeKey::Line& line : lines) {
            QString label = QStringLiteral("Marks out of ") + line.maxText();
            if (lines.size() > 1)
                label += QStringLiteral(" (") + line.subjects.join(QStringLiteral(", ")) + QStringLiteral(")");
            GridRow row{{{label, false, 9, false, 1}}, {}};
            for (const GradeKey::Band& band : line.bands)
                row.cells.push_back({band.rangeText(), false, 9, true, 1});
            key->rows.push_back(row);
        }
        for (const GridRow& row : key->rows) {
            key->laid.push_back(key->grid.layout(row));
            key->height += key->laid.back().height;
        }
        key->note = m_canvas.fit(Grading::kAbsent + QStringLiteral(": the paper was missed, so it has no rank.   ") +
                                     Grading::kIncomplete +
                                     QStringLiteral(": incomplete, a paper was missed.   The average is graded by "
                                                    "the same key."),
                                 false, 8, m_canvas.width());
        key->height += 3 + key->note.height;
        return key;
    }

    // The grade key, its first column as wide as the subject table's SUBJECT column so
    // the two tables read as one: the grades over their marks, a row per maximum.
    LaidBlock gradeKey(const std::vector<double>& weights, bool withProgress)
    {
        std::shared_ptr<Key>& key = m_keys[m_state.combined ? 2 : withProgress ? 1 : 0];
        if (!key)
            key = layKey(weights);
        const double rows = double(key->laid.size());
        CardLayout::Block size{key->height, 0, rows * 2 * (kMostKeyPad - kKeyPad), 8, 4, 14};
        return {Block::GradeKey, size, [this, key](double extra) {
                    std::vector<GridTable::LaidRow> laid = key->laid;
                    for (GridTable::LaidRow& row : laid)
                        row.height += extra / double(laid.size());
                    m_y = key->grid.draw(laid, 0, m_y) + 3;
                    m_canvas.drawText(key->note, 0, m_y, m_canvas.width(), Qt::AlignLeft, DocumentStyle::quiet());
                    m_y += key->note.height;
                }};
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

    // The overall position; on a term's or year's result, under it, the papers the
    // pupil missed and how the result counts them.
    LaidBlock position(const StudentRecord& pupil)
    {
        const QString value =
            QString::number(pupil.overall_position) + QStringLiteral(" out of ") + QString::number(m_reported.size());
        const CombinedResult::PupilColumns* columns =
            m_state.combined && pupil.id ? m_state.combined->of(*pupil.id) : nullptr;
        std::optional<FittedText> note;
        if (columns && !columns->missed.isEmpty())
            note = m_canvas.fitLines(
                QStringLiteral("Missed: ") + columns->missed + QStringLiteral(". ") +
                    kMissedRule.arg(m_state.combined->kind == CombinedResult::Kind::Term ? QStringLiteral("exams")
                                                                                         : QStringLiteral("terms")),
                false, 8.5, m_canvas.width(), 3);
        const double height = m_canvas.lineHeight(true, 10) + (note ? 3 + note->height : 0);
        return {Block::Position, {height, 0, 0, 8, 3, 3}, [this, value, note](double) {
                    centredRuns({{QStringLiteral("Overall Position: "), true}, {value, false}});
                    if (note) {
                        m_y += 3;
                        m_canvas.drawText(*note, 0, m_y, m_canvas.width(), Qt::AlignHCenter, DocumentStyle::quiet());
                        m_y += note->height;
                    }
                }};
    }

    // Under the position line: the previous exam, its average and position with the
    // changes since, and the chart of the averages over the last exams.
    LaidBlock progressBlock(const ExamProgress::Progress& progress)
    {
        const QString since = QStringLiteral("Progress since ") + progress.previous.label() + QStringLiteral(" (") +
                              progress.previous.className + QStringLiteral(")");
        const FittedText sinceText = m_canvas.fitLines(since, true, 10, m_canvas.width(), 2);
        const double height = sinceText.height + 4 + m_canvas.lineHeight(true, 10) + 10 + kChartHeight;
        CardLayout::Block size{height, kChartHeight - kLeastChart, kMostChart - kChartHeight, 14, 6, 20};
        return {Block::Progress, size, [this, &progress, sinceText](double extra) {
                    m_canvas.drawText(sinceText, 0, m_y, m_canvas.width(), Qt::AlignHCenter);
                    m_y += sinceText.height + 4;
                    QString places;
                    if (progress.positionChange)
                        places = QStringLiteral(" (") + ExamProgress::placesText(*progress.positionChange) +
                                 QStringLiteral(")");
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
                    chart(TrendChart::pointsOf(progress.trend), kChartHeight + extra);
                }};
    }

    // The trend chart centred at the writer's y, `height` points high.
    void chart(const std::vector<TrendChart::Point>& points, double height)
    {
        const double chartWidth = m_canvas.width() * kChartShare;
        drawChart(TrendChart::Chart(points), QRectF((m_canvas.width() - chartWidth) / 2, m_y, chartWidth, height),
                  DocumentStyle::kCardChartTextSize);
        m_y += height;
    }

    // A term's or year's card: the pupil's averages in the year's exams so far.
    LaidBlock trendBlock(const std::vector<TrendChart::Point>& points)
    {
        const QString title = QStringLiteral("Averages across ") + m_state.classYear();
        const double height = m_canvas.lineHeight(true, 10) + 6 + kChartHeight;
        CardLayout::Block size{height, kChartHeight - kLeastChart, kMostChart - kChartHeight, 14, 6, 20};
        return {Block::Progress, size, [this, points, title](double extra) {
                    centredRuns({{title, true}});
                    m_y += 6;
                    chart(points, kChartHeight + extra);
                }};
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

    // A teacher's remark: its label, its box of text and, beside it, the teacher's
    // signature line at the foot of the box, `room` points lower.
    double remarkHeight(const Remark& remark)
    {
        return m_canvas.lineHeight(true, 9) + remark.box + m_canvas.lineHeight(false, 8);
    }

    void writeRemark(const QString& label, const Remark& remark, const QString& signer, double room)
    {
        m_canvas.drawRun(label, true, 9, 0, m_y);
        const double top = m_y + m_canvas.lineHeight(true, 9);
        m_canvas.drawText(remark.text, 0, top, remarkWidth(), Qt::AlignLeft);
        const double lineHeight = m_canvas.lineHeight(false, 8);
        const double bottom = top + remark.box + room;
        const double centre = m_canvas.width() - kSignatureColumn / 2;
        m_canvas.drawRun(kSignatureLine, false, 8, centre - m_canvas.textWidth(kSignatureLine, false, 8) / 2,
                         bottom - lineHeight);
        m_canvas.drawRun(signer, false, 8, centre - m_canvas.textWidth(signer, false, 8) / 2, bottom);
        m_y = bottom + lineHeight;
    }

    // Both remarks over a rule, each with its signature; a page with room to spare
    // gives each signature room.
    LaidBlock remarksBlock(const PrintedRemarks& remarks)
    {
        const Remark classTeacher = fitRemark(remarks.class_teacher);
        const Remark headTeacher = fitRemark(remarks.head_teacher);
        const double height = kRuleBand + 4 + remarkHeight(classTeacher) + 6 + remarkHeight(headTeacher);
        CardLayout::Block size{height, 0, 2 * kMostSigningRoom, 14, 6, 24};
        return {Block::Remarks, size, [this, classTeacher, headTeacher](double extra) {
                    rule();
                    m_y += 4;
                    writeRemark(QStringLiteral("Class Teacher's Remark:"), classTeacher,
                                QStringLiteral("Class Teacher"), extra / 2);
                    m_y += 6;
                    writeRemark(QStringLiteral("Head Teacher's Remark:"), headTeacher, QStringLiteral("Head Teacher"),
                                extra / 2);
                }};
    }

    // Three blocks with equal space around each, under a rule, with room to sign above them.
    LaidBlock signatures()
    {
        const double height = kRuleBand + 6 + 2 * m_canvas.lineHeight(false, 8);
        CardLayout::Block size{height, 0, kMostSignaturesRoom, 20, 10, 24};
        return {Block::Signatures, size, [this](double extra) {
                    rule();
                    m_y += 6 + extra;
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
                }};
    }

    bool hasDates() const { return !m_state.closingDate.isEmpty() || !m_state.openingDate.isEmpty(); }

    // "Term Closes: 03/04/2026" and "Next Term Opens: 27/04/2026", those that are set,
    // side by side across the width.
    LaidBlock dates()
    {
        return {Block::Dates, {14, 0, 0, 10, 4, 10}, [this](double) {
                    QList<QPair<QString, QString>> dates;
                    if (!m_state.closingDate.isEmpty())
                        dates.append({QStringLiteral("Term Closes: "), ExamDates::shown(m_state.closingDate)});
                    if (!m_state.openingDate.isEmpty())
                        dates.append({QStringLiteral("Next Term Opens: "), ExamDates::shown(m_state.openingDate)});
                    const double share = m_canvas.width() / double(dates.size());
                    for (qsizetype i = 0; i < dates.size(); ++i) {
                        const QString& label = dates[i].first;
                        const QString& value = dates[i].second;
                        const double width = m_canvas.textWidth(label, true, 10) + m_canvas.textWidth(value, false, 10);
                        const double x = share * double(i) + (share - width) / 2;
                        m_canvas.drawRun(label, true, 10, x, m_y);
                        m_canvas.drawRun(value, false, 10, x + m_canvas.textWidth(label, true, 10), m_y);
                    }
                    m_y += 14;
                }};
    }

    // The block of this kind on the pupil's card; none for a block the card leaves
    // out (progress without an earlier exam, the signature blocks beside remarks,
    // dates not set).
    std::optional<LaidBlock> laidBlock(Block kind, const StudentRecord& pupil, const std::shared_ptr<Table>& table,
                                       const std::vector<double>& weights)
    {
        const ExamProgress::Progress* progress = m_state.progressOf(pupil);
        const PrintedRemarks* remarks = m_state.remarksOf(pupil);
        switch (kind) {
        case Block::Heading:
            return heading(pupil);
        case Block::Pupil:
            return pupilLine(pupil);
        case Block::Subjects:
            return subjects(table);
        case Block::Position:
            return position(pupil);
        case Block::GradeKey:
            return gradeKey(weights, progress != nullptr);
        case Block::Progress:
            if (m_state.combined) {
                // A trend needs two exams; a pupil who sat one has none to show.
                const CombinedResult::PupilColumns* columns = pupil.id ? m_state.combined->of(*pupil.id) : nullptr;
                return columns && columns->trend.size() > 1 ? std::optional(trendBlock(columns->trend)) : std::nullopt;
            }
            return progress ? std::optional(progressBlock(*progress)) : std::nullopt;
        case Block::Remarks:
            return remarks ? std::optional(remarksBlock(*remarks)) : std::nullopt;
        case Block::Signatures:
            return remarks ? std::nullopt : std::optional(signatures());
        case Block::Dates:
            return hasDates() ? std::optional(dates()) : std::nullopt;
        }
        return std::nullopt;
    }

    void writeCard(const StudentRecord& pupil)
    {
        const ExamProgress::Progress* progress = m_state.progressOf(pupil);
        const std::vector<double> weights = tableWeights(progress);
        auto table = std::make_shared<Table>(m_canvas, weights, tableHeading(progress), tableRows(pupil, progress));
        std::vector<LaidBlock> blocks;
        for (const Block kind : kCardOrder) {
            if (std::optional<LaidBlock> block = laidBlock(kind, pupil, table, weights))
                blocks.push_back(std::move(*block));
        }

        std::vector<CardLayout::Block> sizes;
        for (const LaidBlock& block : blocks)
            sizes.push_back(block.size);
        if (const auto places = CardLayout::place(sizes, m_canvas.height())) {
            for (size_t i = 0; i < blocks.size(); ++i)
                drawBlock(blocks[i], (*places)[i].top, (*places)[i].height - blocks[i].size.height);
            return;
        }
        writeFlowing(blocks, *table);
    }

    // A card too tall for its page even with every block at its least: the blocks at
    // their natural sizes, the table over as many pages as it needs (the blocks above
    // it and the table's heading row again on each), and the blocks after the table
    // together, on a further page when they do not fit under its end.
    void writeFlowing(const std::vector<LaidBlock>& blocks, const Table& table)
    {
        const auto tableAt = std::find_if(blocks.begin(), blocks.end(),
                                          [](const LaidBlock& block) { return block.kind == Block::Subjects; });
        auto writeHead = [&] {
            m_y = 0;
            for (auto block = blocks.begin(); block != tableAt; ++block)
                drawBlock(*block, block == blocks.begin() ? 0 : m_y + block->size.space, 0);
        };
        auto after = tableAt;
        writeHead();
        if (tableAt != blocks.end()) {
            m_y += tableAt->size.space;
            double segmentTop = m_y;
            m_y = table.grid.drawPaged(table.laidHeading, table.laid, 0, m_y, m_canvas.height(), [&] {
                place(Block::Subjects, segmentTop, m_canvas.height());
                startPage();
                writeHead();
                m_y += tableAt->size.space;
                segmentTop = m_y;
                return m_y;
            });
            place(Block::Subjects, segmentTop, m_y);
            ++after;
        }

        double rest = 0;
        for (auto block = after; block != blocks.end(); ++block)
            rest += block->size.space + block->size.height;
        if (m_y + rest > m_canvas.height()) {
            startPage();
            writeHead();
        }
        for (auto block = after; block != blocks.end(); ++block)
            drawBlock(*block, m_y + block->size.space, 0);
    }

    const ReportState& m_state;
    std::optional<qint64> m_onlyStudentId;
    std::vector<ReportCardsDocument::Placed>* m_placed;
    std::vector<StudentRecord> m_reported;
    // the grade key beside the table without and with progress, and beside a result's
    std::shared_ptr<Key> m_keys[3];
    Letterhead m_letterhead;
    QString m_className;
    QString m_examHeader;
};
}  // namespace

DocumentResult ReportCardsDocument::draw(const ReportState& state, QPagedPaintDevice& device,
                                         std::optional<qint64> onlyStudentId, std::vector<Placed>* placed)
{
    return DocumentFrame::draw(device, [&state, onlyStudentId, placed](PageCanvas& canvas) {
        CardWriter(state, canvas, onlyStudentId, placed).write();
    });
}
