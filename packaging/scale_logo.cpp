// Writes the application logo scaled to one square size, for the icon theme's
// folders: scale_logo SOURCE SIZE OUTPUT. Run at build time, so the menu icons
// always match assets/KALVO-logo.png.
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: scale_logo SOURCE SIZE OUTPUT\n", stderr);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    const int size = QString::fromLatin1(argv[2]).toInt();
    if (logo.isNull() || size <= 0) {
        std::fprintf(stderr, "scale_logo: cannot read %s or size %s\n", argv[1], argv[2]);
        return 1;
    }
    const QImage icon = logo.size() == QSize(size, size)
                            ? logo
                            : logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "scale_logo: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
