// Build step: writes the application icon, drawn as the window and the tray draw it,
// into a Windows icon file for the executable's resources.
//
// Usage: app-icon-file <output.ico>

#include "host/AppIcon.h"
#include "host/WindowsIconFile.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: app-icon-file <output.ico>\n");
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QIcon icon = quenza::AppIcon::create();
    QList<QImage> images;
    for (const QSize &size : icon.availableSizes())
        images.append(icon.pixmap(size).toImage());
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = quenza::windowsIconFile(images);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "app-icon-file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
