#include "pages/colour_bitmaps.h"
#include "pages/page_canvas.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

// The emoji face's pictures are read from its own tables, each emoji's about an em
// wide and standing on the baseline; a face without colour pictures has none.
TEST(ColourBitmaps, ReadsEachEmojisPictureFromTheColourFace)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        << "the emoji face of fonts-noto-color-emoji (scripts/install-deps.sh) is not installed";
    QFont emoji(QStringLiteral("Noto Color Emoji"));
    emoji.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(emoji);
    ASSERT_TRUE(raw.isValid());
    ColourBitmaps bitmaps(raw);
    ASSERT_FALSE(bitmaps.isEmpty());
    for (const char* text : {"\xF0\x9F\x8E\x89", "\xF0\x9F\x98\x80", "\xF0\x9F\x91\x8D"}) {  // 🎉 😀 👍
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUtf8(text));
        ASSERT_EQ(glyphs.size(), 1) << text;
        const ColourBitmaps::Picture& picture = bitmaps.picture(glyphs[0]);
        ASSERT_FALSE(picture.image.isNull()) << text;
        EXPECT_NEAR(picture.box.width(), 1.25, 0.1) << text;
        EXPECT_LT(picture.box.top(), -0.7) << text;    // above the baseline ...
        EXPECT_GT(picture.box.bottom(), 0.1) << text;  // ... and a little below it
        EXPECT_EQ(&bitmaps.picture(glyphs[0]), &picture) << "decoded once";
    }
    // A glyph the face does not have gives no picture.
    EXPECT_TRUE(bitmaps.picture(0xFFFF).image.isNull());

    const std::optional<QString> family = PageCanvas::documentFamily();
    ASSERT_TRUE(family);
    QFont text(*family);
    text.setPixelSize(100);
    EXPECT_TRUE(ColourBitmaps(QRawFont::fromFont(text)).isEmpty());
}
