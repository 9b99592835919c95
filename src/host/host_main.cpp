#include "host/host_window.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationName(QStringLiteral("Corvanta"));

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst(); // the program itself

    QString error;
    auto window = HostWindow::create(QApplication::applicationDirPath(), arguments, &error);
    if (!window) {
        QTextStream(stderr) << "corvanta: " << error << '\n';
        return 1;
    }
    app.exec();
    return 0;
}
