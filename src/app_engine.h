#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class CorvantaApp;

// The application side of the host's engine interface: owns the root view and
// reports when its first frame has been produced.
class AppEngine : public QObject {
    Q_OBJECT
public:
    // Null when no QApplication runs or the view cannot be made.
    static AppEngine* create(const char* dataDir, int argc, const char* const* argv, int width, int height);
    ~AppEngine() override;

    QWidget* view() const;
    QString dataDirectory() const { return dataDir_; }
    QStringList arguments() const { return arguments_; }
    void setNextFrameCallback(std::function<void()> callback);

private:
    AppEngine() = default;
    void produceFrame();

    QString dataDir_;
    QStringList arguments_;
    QPointer<CorvantaApp> root_;
    std::function<void()> frameCallback_;
    bool frameScheduled_ = false;
};
