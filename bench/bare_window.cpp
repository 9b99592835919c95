// A bare Qt window that says when its first frame is on screen: once its
// first paint pass is done, noted as the corvanta program notes it. With
// --text it draws one line of text, so font loading and shaping are in the
// figure.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <utility>
struct Window : QWidget {
    bool painted = false;
    bool text = false;
    void paintEvent(QPaintEvent*) override {
        if (text) {
            QPainter p(this);
            p.drawText(QPoint(40, 60), QStringLiteral("Sign in to your shop"));
        }
        if (!std::exchange(painted, true)) QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QWidget::event(e);
        std::fputs("first frame\n", stderr);
        return true;
    }
};
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    w.resize(1280, 720);
    w.show();
    return app.exec();
}
