/*
 * Runs poppler's command-line tools on one PDF file and parses what they print. Every query goes
 * through run(), which records a test failure on a time-out or a non-zero exit code but still
 * returns the output, so the parsers must cope with empty text. Only pdfinfo's output is kept
 * between calls; the other queries start their tool afresh each time.
 */
#include "pdf_probe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// m_path is built from m_dir, so m_dir has to stay declared before it in the class. The file
// closes when the constructor ends, which puts all the bytes on disk before a tool reads them.
PdfProbe::PdfProbe(const QByteArray& bytes) : m_path(m_dir.filePath(QStringLiteral("document.pdf")))
{
    QFile file(m_path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

PdfProbe::PdfProbe(const QString& path, int) : m_path(path) {}

QString PdfProbe::run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfProbe::text() const { return run(QStringLiteral("pdftotext"), {"-layout", m_path, "-"}); }

QStringList PdfProbe::pageTexts() const
{
    // pdftotext ends each page with a form feed, so two pages split into three texts, the last of
    // them empty. Only that one is dropped, so a blank last page still counts as a page.
    QStringList pages = text().split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfProbe::flatText() const { return text().simplified(); }

// The key must start a line and be followed directly by a colon. A key that is not found gives an
// empty string, which pages() turns into 0.
static QString infoValue(const QString& info, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^") + key + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

QString PdfProbe::info() const
{
    if (m_info.isEmpty())
        m_info = run(QStringLiteral("pdfinfo"), {m_path});
    return m_info;
}

int PdfProbe::pages() const { return infoValue(info(), "Pages").toInt(); }

QString PdfProbe::pageSize() const { return infoValue(info(), "Page size"); }

QStringList PdfProbe::embeddedFonts() const
{
    QStringList fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {m_path}).split(QLatin1Char('\n'));
    // name type [type] encoding emb sub uni object ID: the "emb" column reads "yes".
    for (const QString& line : lines.mid(2)) {
        // The first two lines are the table's heading. The type can be one word or two
        // ("TrueType", "CID TrueType"), so "emb" is counted from the end, where five columns are
        // fixed: emb, sub, uni and the two numbers of the object ID. A row of 9 columns has it at
        // index 4, a row of 8 at index 3.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 7)
            continue;
        if (columns[columns.size() - 5] != QLatin1String("yes"))
            continue;
        QString name = columns.first();
        name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        fonts.append(name);
    }
    return fonts;
}

std::vector<PdfProbe::Word> PdfProbe::words() const
{
    const QString html = run(QStringLiteral("pdftotext"), {"-bbox", m_path, "-"});
    std::vector<Word> words;
    // The first page element raises this to 0, so Word::page counts from 0 as pageImage() does.
    int page = -1;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto match = word.match(line);
        if (match.hasMatch()) {
            words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                             match.captured(3).toDouble(), match.captured(4).toDouble(), match.captured(5)});
        }
    }
    return words;
}

double PdfProbe::pageWidth() const { return pageSize().section(QLatin1Char(' '), 0, 0).toDouble(); }

double PdfProbe::pageHeight() const { return pageSize().section(QLatin1Char(' '), 2, 2).toDouble(); }

QImage PdfProbe::pageImage(int page, int dpi) const
{
    const QString base = m_dir.filePath(QStringLiteral("page"));
    // pdftoppm counts pages from 1, hence page + 1. With -singlefile it adds no page number to the
    // name, so the result is page.png, which the next call overwrites.
    run(QStringLiteral("pdftoppm"), {"-png", "-r", QString::number(dpi), "-f", QString::number(page + 1), "-l",
                                     QString::number(page + 1), "-singlefile", m_path, base});
    return QImage(base + QStringLiteral(".png"));
}

int PdfProbe::imageCount() const
{
    QStringList objects;
    const QStringList lines = run(QStringLiteral("pdfimages"), {"-list", m_path}).split(QLatin1Char('\n'));
    // page num type width height color comp bpc enc interp object ID ...: a picture of
    // several pages is one object.
    for (const QString& line : lines.mid(2)) {
        // Counting from 0, column 2 is the type and column 10 the object number, so a row needs at
        // least 11 columns.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() > 10 && columns[2] == QLatin1String("image") && !objects.contains(columns[10]))
            objects << columns[10];
    }
    return int(objects.size());
}
