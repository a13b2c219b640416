#pragma once

#include "pages/document_style.h"
#include "pages/letterhead.h"
#include "pages/page_canvas.h"

#include <QColor>
#include <QString>
#include <vector>

// Lines centred across the page, each at most two lines long (a longer text is cut
// with "…", so a long name or title leaves the page to what follows), laid out first
// and drawn after: a report card measures its heading before it knows where it goes.
class CentredLines {
public:
    explicit CentredLines(PageCanvas& canvas) : m_canvas(canvas) {}

    // `before`: points of space above the line.
    void add(const QString& text, bool bold, double size, const QColor& color = DocumentStyle::ink(), double before = 0)
    {
        m_lines.push_back({m_canvas.fitLines(text, bold, size, m_canvas.width(), 2), color, before});
    }
    // Points of space before the next line.
    void space(double points) { m_lines.push_back({FittedText{}, DocumentStyle::ink(), points}); }
    // The school's heading in the document's style of letterhead.
    void addLetterhead(const Letterhead& letterhead, const DocumentStyle::Letterhead& style)
    {
        add(letterhead.name, true, style.nameSize, DocumentStyle::heading());
        space(style.nameGap);
        if (style.keepsEmptyAddress || !letterhead.address.isEmpty())
            add(letterhead.address, false, style.addressSize, DocumentStyle::quiet());
        if (style.phone && !letterhead.phone.isEmpty())
            add(QStringLiteral("Tel: ") + letterhead.phone, false, style.addressSize, DocumentStyle::quiet());
    }
    // Points from the top of the first line's space to the foot of the last line.
    double height() const
    {
        double height = 0;
        for (const Line& line : m_lines)
            height += line.before + line.text.height;
        return height;
    }
    // Draws from `y`; gives the y under the last line.
    double draw(double y) const
    {
        for (const Line& line : m_lines) {
            y += line.before;
            m_canvas.drawText(line.text, 0, y, m_canvas.width(), Qt::AlignHCenter, line.color);
            y += line.text.height;
        }
        return y;
    }

private:
    struct Line {
        FittedText text;
        QColor color;
        double before = 0;
    };
    PageCanvas& m_canvas;
    std::vector<Line> m_lines;
};
