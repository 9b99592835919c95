#include "app_engine.h"

#include "main.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>

AppEngine* AppEngine::create(const char* dataDir, int argc, const char* const* argv, int width, int height) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    auto* engine = new AppEngine;
    engine->dataDir_ = QString::fromUtf8(dataDir ? dataDir : "");
    // The application does not read its command line; it is kept for completeness.
    for (int i = 0; i < argc; ++i) engine->arguments_ << QString::fromUtf8(argv[i] ? argv[i] : "");
    engine->root_ = corvantaMain();
    if (!engine->root_) {
        delete engine;
        return nullptr;
    }
    if (width > 0 && height > 0) engine->root_->resize(width, height);
    return engine;
}

AppEngine::~AppEngine() {
    if (root_ && !root_->parent()) delete root_.data();
}

QWidget* AppEngine::view() const { return root_.data(); }

void AppEngine::setNextFrameCallback(std::function<void()> callback) {
    frameCallback_ = std::move(callback);
    if (frameScheduled_ || !root_) return;
    frameScheduled_ = true;
    // The window is still hidden: render the view once off screen, which is
    // the frame the host waits for before it shows the window.
    QMetaObject::invokeMethod(this, &AppEngine::produceFrame, Qt::QueuedConnection);
}

void AppEngine::produceFrame() {
    frameScheduled_ = false;
    if (!root_) return;
    root_->ensurePolished();
    if (root_->layout()) root_->layout()->activate();
    QPixmap frame(root_->size().expandedTo(QSize(1, 1)));
    root_->render(&frame);
    if (auto cb = std::exchange(frameCallback_, nullptr)) cb();
}
