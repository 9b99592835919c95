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
    return shot.save(path, "PNG") ? path : QString();
}
