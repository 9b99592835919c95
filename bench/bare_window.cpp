// A bare Qt window that says when its first frame is painted.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <utility>
struct Window : QWidget {
    bool painted = false;
    void paintEvent(QPaintEvent*) override { if (!std::exchange(painted, true)) std::fputs("first frame\n", stderr); }
};
int main(int argc, char** argv) {
    QApplication app(argc, argv); Window w; w.resize(1280, 720); w.show(); return app.exec();
}
