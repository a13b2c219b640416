#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// Reads a real PDF back with poppler's tools: its text (pdftotext -layout), page
// count and size (pdfinfo), embedded fonts (pdffonts) and word boxes (pdftotext -bbox).
class PdfProbe {
public:
    // Writes the bytes to a temporary file and reads them back.
    explicit PdfProbe(const QByteArray& bytes);
    // Reads an existing file.
    explicit PdfProbe(const QString& path, int);

    QString text() const;           // whole document, pages separated by form feeds
    QStringList pageTexts() const;  // one text per page
    QString flatText() const;       // text with every run of white space made one space
    int pages() const;
    QString pageSize() const;           // pdfinfo's "Page size" value, e.g. "841.89 x 595.276 pts (A4)"
    QStringList embeddedFonts() const;  // names of embedded fonts, subset prefix removed

    struct Word {
        int page;
        double xMin, yMin, xMax, yMax;
        QString text;
    };
    std::vector<Word> words() const;
    // How many distinct pictures the document holds (pdfimages -list, masks left out).
    int imageCount() const;
    // The page (0 first) as pdftoppm renders it, at this many dots an inch.
    QImage pageImage(int page, int dpi) const;
    double pageWidth() const;
    double pageHeight() const;

private:
    static QString run(const QString& program, const QStringList& args);
    QString info() const;  // pdfinfo's output, read once

    QTemporaryDir m_dir;
    QString m_path;
    mutable QString m_info;
};
