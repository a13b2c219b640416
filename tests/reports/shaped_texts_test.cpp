#include "pages/page_canvas.h"
#include "pages/shaped_texts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The box of the dark pixels of an image; empty when nothing was drawn.
QRect inked(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

template <typename Draw>
QRect drawnBy(Draw draw)
{
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    draw(painter, image);
    painter.end();
    return inked(image);
}

}  // namespace

// A shaped text lands where QPainter::drawText puts the same line in the same box,
// for every alignment the documents and charts use.
TEST(ShapedTexts, DrawsALineWhereThePainterWould)
{
    const std::optional<QString> family = PageCanvas::documentFamily();
    ASSERT_TRUE(family);
    QFont font(*family);
    font.setPointSizeF(14);
    const QRectF box(40, 20, 300, 80);
    const struct {
        Qt::Alignment align;
        const char* text;
    } cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, "Mid-term T2"}, {Qt::AlignRight | Qt::AlignVCenter, "50"},
        {Qt::AlignHCenter | Qt::AlignBottom, "41.2"},  {Qt::AlignHCenter | Qt::AlignTop, "End of term T3"},
        {Qt::AlignRight | Qt::AlignBottom, "−2.0"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QRect expected = drawnBy([&](QPainter& painter, QImage&) {
            painter.setFont(font);
            painter.drawText(box, int(c.align), text);
        });
        const QRect shaped = drawnBy([&](QPainter& painter, QImage& image) {
            ShapedTexts texts(&image);
            texts.drawIn(painter, font, text, box, c.align);
        });
        ASSERT_FALSE(expected.isEmpty()) << c.text;
        EXPECT_LE(std::abs(shaped.left() - expected.left()), 1) << c.text;
        EXPECT_LE(std::abs(shaped.top() - expected.top()), 1) << c.text;
        EXPECT_LE(std::abs(shaped.width() - expected.width()), 1) << c.text;
        EXPECT_LE(std::abs(shaped.height() - expected.height()), 1) << c.text;
    }
}

// The same text in two faces is two entries, and a text shaped once is drawn again
// from the cache with the same glyphs.
TEST(ShapedTexts, KeepsEachFaceApart)
{
    const std::optional<QString> family = PageCanvas::documentFamily();
    ASSERT_TRUE(family);
    QImage image(10, 10, QImage::Format_RGB32);
    ShapedTexts texts(&image);
    QFont regular(*family);
    regular.setPointSizeF(10);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    QFont larger = regular;
    larger.setPointSizeF(20);
    const double width = texts.shaped(regular, QStringLiteral("AVERAGE")).width;
    EXPECT_GT(texts.shaped(bold, QStringLiteral("AVERAGE")).width, width);
    EXPECT_NEAR(texts.shaped(larger, QStringLiteral("AVERAGE")).width, 2 * width, width * 0.1);
    EXPECT_EQ(texts.shaped(regular, QStringLiteral("AVERAGE")).width, width);
    EXPECT_EQ(texts.shaped(regular, QStringLiteral("AVERAGE")).runs.size(), 1);
}

// A wrapped text is drawn inside the box its layout measured, line for line: the
// measure that decides whether a remark fits is the drawing itself.
TEST(ShapedTexts, DrawsAWrappedTextWithinTheBoxItMeasured)
{
    const std::optional<QString> family = PageCanvas::documentFamily();
    ASSERT_TRUE(family);
    QFont font(*family);
    font.setPointSizeF(14);
    const struct {
        const char* name;
        QString text;
        bool anywhere;
        int lines;
    } cases[] = {
        {"words", QStringLiteral("Reads aloud with ease and helps the others in class every day"), false, 3},
        {"one long word", QString(40, QLatin1Char('W')), true, 4},
        {"a line break", QStringLiteral("First line\nsecond"), false, 2},
    };
    for (const auto& c : cases) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        ShapedTexts texts(&image);
        const double width = 240;
        const ShapedTexts::Wrapped& laid = texts.wrapped(font, c.text, width, c.anywhere);
        EXPECT_EQ(laid.lines.size(), c.lines) << c.name;
        EXPECT_LE(laid.width, width) << c.name;
        QPainter painter(&image);
        painter.setPen(Qt::black);
        texts.drawWrapped(painter, font, c.text, QPointF(20, 10), width, c.anywhere, Qt::AlignLeft);
        painter.end();
        const QRect ink = inked(image);
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        const QRectF box(20, 10, width, laid.height);
        EXPECT_GE(ink.left(), box.left() - 1) << c.name;
        EXPECT_LE(ink.right(), box.right() + 1) << c.name;
        EXPECT_GE(ink.top(), box.top() - 1) << c.name;
        EXPECT_LE(ink.bottom(), box.bottom() + 1) << c.name;
        // The last line is drawn: its ink reaches into the last line's height.
        EXPECT_GT(ink.bottom(), box.bottom() - laid.height / c.lines) << c.name;
    }
}
