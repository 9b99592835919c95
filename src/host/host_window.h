#pragma once

#include "host/engine_api.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

// Loads data/app.so from beside the executable and hosts its view in the
// top-level window "Corvanta". The window stays hidden until the
// application's first frame.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    ~HostWindow() override;

    // Null, with the reason in *error, when the library or its view cannot be made.
    static std::unique_ptr<HostWindow> create(const QString& executableDir, const QStringList& arguments,
                                              QString* error);
    static QString dataDirectoryFor(const QString& executableDir);

    bool firstFrameSeen() const { return firstFrame_; }

signals:
    void firstFrame();

private:
    HostWindow() = default;
    static void onFrame(void* self);

    void* library_ = nullptr;
    const CorvantaEngineApi* api_ = nullptr;
    CorvantaEngine* engine_ = nullptr;
    bool firstFrame_ = false;
};
