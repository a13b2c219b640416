#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QtGlobal>

class QRawFont;

// The colour pictures of a colour bitmap font (the CBLC and CBDT tables of Noto Color
// Emoji: a PNG picture for each emoji at one or more sizes), read straight from the
// font's tables. No font engine renders them: Qt's PDF writer draws such glyphs as
// nothing (they have no outlines), and rendering them through the engine upsets the
// glyph advances it keeps for the same font file.
//
// The picture of the font's largest size is used for every size it is drawn at. A
// table that is missing, cut short or of a kind not read here gives no pictures
// (isEmpty()), and a glyph without a picture gives a null one: the caller then draws
// the glyph as text only. Reads are bounds-checked: a damaged table is never read past
// its end. One object belongs to one thread.
class ColourBitmaps {
public:
    // Reads the font's CBLC index (a few kilobytes) and keeps its CBDT data.
    explicit ColourBitmaps(const QRawFont& font);

    bool isEmpty() const { return m_cbdt.isEmpty() || m_ppem <= 0; }

    struct Picture {
        QImage image;  // null when the glyph has no picture
        QRectF box;    // in ems, from the glyph's origin on the baseline (y grows down)
    };
    // The glyph's picture, decoded once and kept.
    const Picture& picture(quint32 glyph);

private:
    struct Location {
        quint64 offset = 0;  // in CBDT
        quint64 length = 0;
        quint16 imageFormat = 0;
        // Metrics given by the index (formats 2 and 5) for image format 19.
        bool hasMetrics = false;
        qint8 bearingX = 0;
        qint8 bearingY = 0;
        quint8 width = 0;
        quint8 height = 0;
    };
    bool locate(quint32 glyph, Location& location) const;
    Picture decode(const Location& location) const;

    QByteArray m_cblc;
    QByteArray m_cbdt;
    quint32 m_strike = 0;  // offset of the chosen BitmapSize record in CBLC
    int m_ppem = 0;
    QHash<quint32, Picture> m_pictures;
};
