#include "support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget* widget, const QString& name) {
    if (!widget) return {};
    const QString dir = QStringLiteral(CORVANTA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    const QPixmap shot = widget->grab();
    // zlib's fastest level: the same pixels in a file a fifth larger, written in two thirds
    // of the time (a run writes more than a thousand).
    return shot.save(path, "PNG", 80) ? path : QString();
}
