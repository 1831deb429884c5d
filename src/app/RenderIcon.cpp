// Draws the application's icon as the PNG files that desktops without a drawing of their own need:
// render_icon ICON.svg FOLDER SIZE... writes FOLDER/SIZExSIZE/apps/trevalune.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fputs("usage: render_icon ICON.svg FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "render_icon: %s is not a drawing\n", argv[1]);
        return 1;
    }
    for (int index = 3; index < argc; ++index) {
        const int size = QByteArray(argv[index]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawing.render(&painter);
        painter.end();
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + "/trevalune.png")) {
            std::fprintf(stderr, "render_icon: cannot write the %s pixel icon in %s\n", argv[index], argv[2]);
            return 1;
        }
    }
    return 0;
}
