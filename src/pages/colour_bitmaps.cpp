/*
 * Finds and decodes a glyph's PNG picture from two font tables: CBLC, the index, and CBDT, the
 * picture data. The constructor picks one size record in the index, and every later lookup uses
 * that record. picture() then asks locate() for the place of the glyph's data, passes it to
 * decode(), and keeps the outcome. All table access goes through Reader, so a bad offset ends as a
 * null picture.
 */
#include "pages/colour_bitmaps.h"

#include <QRawFont>
#include <climits>

namespace {

// Big-endian reads that fail, rather than read past the end, on a table cut short.
class Reader {
public:
    // Keeps a reference, so the array has to outlive the reader.
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool has(quint64 offset, quint64 size) const
    {
        // Compares by subtraction because offset + size could wrap around. With 10 bytes, offset 8
        // and size 2 pass and size 3 fails; offset 11 is refused before the subtraction could go
        // below zero.
        return offset <= quint64(m_data.size()) && size <= quint64(m_data.size()) - offset;
    }
    bool u8(quint64 offset, quint8& value) const
    {
        if (!has(offset, 1))
            return false;
        value = quint8(m_data[qsizetype(offset)]);
        return true;
    }
    bool s8(quint64 offset, qint8& value) const
    {
        quint8 raw = 0;
        if (!u8(offset, raw))
            return false;
        value = qint8(raw);
        return true;
    }
    bool u16(quint64 offset, quint16& value) const
    {
        quint8 high = 0;
        quint8 low = 0;
        if (!u8(offset, high) || !u8(offset + 1, low))
            return false;
        // The high byte comes first: 0x01 then 0x02 gives 258. The value is left untouched when
        // either byte is out of reach.
        value = quint16((high << 8) | low);
        return true;
    }
    bool u32(quint64 offset, quint32& value) const
    {
        quint16 high = 0;
        quint16 low = 0;
        if (!u16(offset, high) || !u16(offset + 2, low))
            return false;
        value = (quint32(high) << 16) | low;
        return true;
    }

private:
    const QByteArray& m_data;
};

constexpr quint32 kSizeRecord = 48;  // bytes of a BitmapSize record
constexpr quint32 kFirstSize = 8;    // the records follow the version and the count

}  // namespace

// Leaves the object empty on any early return, because the picture data is loaded last.
ColourBitmaps::ColourBitmaps(const QRawFont& font)
{
    m_cblc = font.fontTable("CBLC");
    const Reader cblc(m_cblc);
    quint32 sizes = 0;
    if (!cblc.u32(4, sizes))
        return;
    // The largest size: the sharpest picture when scaled down to the text's size.
    for (quint32 i = 0; i < sizes; ++i) {
        // The second record (i = 1) starts at 8 + 48 = 56. The sum is made in 64 bits so that a
        // huge count in a damaged table cannot wrap it.
        const quint64 record = kFirstSize + quint64(i) * kSizeRecord;
        quint8 ppem = 0;
        if (!cblc.has(record, kSizeRecord) || !cblc.u8(record + 45, ppem))
            return;
        // Strictly greater, so the first of two equal sizes is kept and a size of 0 is never
        // chosen.
        if (ppem > m_ppem) {
            m_ppem = ppem;
            m_strike = quint32(record);
        }
    }
    if (m_ppem > 0)
        m_cbdt = font.fontTable("CBDT");
}

// Walks from the size record to the subtable covering the glyph, then reads the picture's place in
// the way that subtable's format lays it out. On false the location may be half filled and must
// not be used.
bool ColourBitmaps::locate(quint32 glyph, Location& location) const
{
    const Reader cblc(m_cblc);
    quint32 arrayOffset = 0;
    quint32 subtables = 0;
    quint16 start = 0;
    quint16 end = 0;
    if (!cblc.u32(m_strike, arrayOffset) || !cblc.u32(m_strike + 8, subtables) || !cblc.u16(m_strike + 40, start) ||
        !cblc.u16(m_strike + 42, end) || glyph < start || glyph > end)
        return false;
    for (quint32 i = 0; i < subtables; ++i) {
        const quint64 entry = quint64(arrayOffset) + quint64(i) * 8;
        quint16 first = 0;
        quint16 last = 0;
        quint32 additional = 0;
        if (!cblc.u16(entry, first) || !cblc.u16(entry + 2, last) || !cblc.u32(entry + 4, additional))
            return false;
        if (glyph < first || glyph > last)
            continue;
        // The subtable's offset counts from the start of the array, not of CBLC: an array at 56
        // and an offset of 16 put the header at 72 and the body at 80.
        const quint64 table = quint64(arrayOffset) + additional;
        quint16 indexFormat = 0;
        quint32 imageData = 0;
        if (!cblc.u16(table, indexFormat) || !cblc.u16(table + 2, location.imageFormat) ||
            !cblc.u32(table + 4, imageData))
            return false;
        const quint64 body = table + 8;
        // Position within the subtable: glyph 105 in a range starting at 100 has index 5.
        const quint32 index = glyph - first;
        // Reads height, width and the two horizontal bearings, the first four of the eight metric
        // bytes. The chain stops at the first failed read, so hasMetrics is true only when all
        // four were read.
        auto bigMetrics = [&](quint64 at) {
            location.hasMetrics = cblc.u8(at, location.height) && cblc.u8(at + 1, location.width) &&
                                  cblc.s8(at + 2, location.bearingX) && cblc.s8(at + 3, location.bearingY);
            return location.hasMetrics;
        };
        switch (indexFormat) {
        case 1: {  // an offset for each glyph, and one past the last
            quint32 from = 0;
            quint32 to = 0;
            // Index 5 reads its start at body + 20 and its end at body + 24. Equal offsets mean
            // the glyph has no picture, and refusing a smaller end keeps the unsigned length from
            // wrapping.
            if (!cblc.u32(body + 4 * quint64(index), from) || !cblc.u32(body + 4 * quint64(index) + 4, to) ||
                to <= from)
                return false;
            location.offset = quint64(imageData) + from;
            location.length = to - from;
            return true;
        }
        case 3: {  // the same, in 16 bits
            quint16 from = 0;
            quint16 to = 0;
            if (!cblc.u16(body + 2 * quint64(index), from) || !cblc.u16(body + 2 * quint64(index) + 2, to) ||
                to <= from)
                return false;
            location.offset = quint64(imageData) + from;
            location.length = quint32(to - from);
            return true;
        }
        case 2: {  // pictures of one size, one after the other
            quint32 imageSize = 0;
            if (!cblc.u32(body, imageSize) || !bigMetrics(body + 4))
                return false;
            // No offsets are stored: with pictures of 1000 bytes, index 3 starts 3000 bytes into
            // the subtable's image data.
            location.offset = quint64(imageData) + quint64(imageSize) * index;
            location.length = imageSize;
            return true;
        }
        case 4: {  // (glyph, offset) pairs
            quint32 glyphs = 0;
            if (!cblc.u32(body, glyphs))
                return false;
            for (quint32 k = 0; k < glyphs; ++k) {
                const quint64 pair = body + 4 + quint64(k) * 4;
                quint16 id = 0;
                quint16 from = 0;
                quint16 to = 0;
                // The end is the next pair's offset, 6 bytes on from this pair's start, so the
                // last glyph relies on one extra pair after the counted ones.
                if (!cblc.u16(pair, id) || !cblc.u16(pair + 2, from) || !cblc.u16(pair + 6, to))
                    return false;
                if (id == glyph) {
                    if (to <= from)
                        return false;
                    location.offset = quint64(imageData) + from;
                    location.length = quint32(to - from);
                    return true;
                }
            }
            return false;
        }
        case 5: {  // pictures of one size for the glyphs listed
            quint32 imageSize = 0;
            quint32 glyphs = 0;
            // The body holds the size (4 bytes), the metrics (8) and the count (4), so the glyph
            // list starts at body + 16.
            if (!cblc.u32(body, imageSize) || !bigMetrics(body + 4) || !cblc.u32(body + 12, glyphs))
                return false;
            for (quint32 k = 0; k < glyphs; ++k) {
                quint16 id = 0;
                if (!cblc.u16(body + 16 + quint64(k) * 2, id))
                    return false;
                if (id == glyph) {
                    // Counts by place in the list, not by distance from the first glyph: in the
                    // list 100, 104, 109, glyph 109 has the third picture (k = 2).
                    location.offset = quint64(imageData) + quint64(imageSize) * k;
                    location.length = imageSize;
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }
    return false;
}

// Moves past the metrics that the image format puts before the picture, leaving `at` on the PNG's
// 4-byte length in all three formats.
ColourBitmaps::Picture ColourBitmaps::decode(const Location& location) const
{
    const Reader cbdt(m_cbdt);
    quint64 at = location.offset;
    quint8 height = location.height;
    quint8 width = location.width;
    qint8 bearingX = location.bearingX;
    qint8 bearingY = location.bearingY;
    switch (location.imageFormat) {
    case 17:  // small metrics, then the PNG's length and bytes
        if (!cbdt.u8(at, height) || !cbdt.u8(at + 1, width) || !cbdt.s8(at + 2, bearingX) || !cbdt.s8(at + 3, bearingY))
            return {};
        // Small metrics take five bytes; the fifth, the advance, is skipped unread.
        at += 5;
        break;
    case 18:  // big metrics (horizontal first), then the same
        if (!cbdt.u8(at, height) || !cbdt.u8(at + 1, width) || !cbdt.s8(at + 2, bearingX) || !cbdt.s8(at + 3, bearingY))
            return {};
        at += 8;
        break;
    case 19:  // the metrics are the index's
        if (!location.hasMetrics)
            return {};
        break;
    default:
        return {};
    }
    quint32 length = 0;
    // The whole PNG must lie inside the table before its pointer is handed out, and its length
    // must fit the int that fromData() takes.
    if (!cbdt.u32(at, length) || !cbdt.has(at + 4, length) || length == 0 || length > quint32(INT_MAX) || width == 0 ||
        height == 0)
        return {};
    Picture picture;
    picture.image =
        QImage::fromData(reinterpret_cast<const uchar*>(m_cbdt.constData() + qsizetype(at + 4)), int(length), "PNG");
    if (picture.image.isNull())
        return {};
    // A double, because dividing the integer metrics by an integer would cut most fractions to 0.
    const double ppem = m_ppem;
    // The bearing measures up from the baseline while y grows down, hence the minus sign. At 100
    // ppem, a bearing of 90 and a height of 120 give a box from -0.9 to 0.3.
    picture.box = QRectF(bearingX / ppem, -bearingY / ppem, width / ppem, height / ppem);
    return picture;
}

// The reference points into the hash, where adding another glyph can move the entries; use or copy
// it before asking for the next.
const ColourBitmaps::Picture& ColourBitmaps::picture(quint32 glyph)
{
    const auto found = m_pictures.constFind(glyph);
    if (found != m_pictures.constEnd())
        return *found;
    Location location;
    Picture made;
    if (!isEmpty() && locate(glyph, location))
        made = decode(location);
    // Failures are stored too, as null pictures, so a glyph without one is searched for only once.
    return *m_pictures.insert(glyph, made);
}
