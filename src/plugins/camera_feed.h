#pragma once

// The contract between the application and the camera plug-in
// (src/plugins/multimedia), which alone links Qt Multimedia. Only Qt types and
// plain callbacks cross it.

#include <QImage>
#include <QString>
#include <QtPlugin>
#include <functional>

class QWidget;

// The first camera of the machine, shown in a view that covers its area.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    // The live picture, cropped to cover its area; not yet parented. The feed
    // lives as long as this widget.
    virtual QWidget* widget() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual bool hasTorch() const = 0;
    virtual void setTorch(bool on) = 0;
    // Called on a worker thread with a picture of the latest frame; the next
    // frame is offered only once the call has returned (slow readers skip
    // frames, they never queue them).
    virtual void setFrameReader(std::function<void(const QImage&)> reader) = 0;
    // The camera's error text, empty while it works.
    virtual QString errorText() const = 0;
};

class CameraFeedFactory {
public:
    virtual ~CameraFeedFactory() = default;
    // The number of cameras the machine offers now.
    virtual int cameraCount() = 0;
    // A feed of the first camera, or null when there is none.
    virtual CameraFeed* createFeed() = 0;
};

#define CameraFeedFactory_iid "org.corvanta.CameraFeedFactory/1"
Q_DECLARE_INTERFACE(CameraFeedFactory, CameraFeedFactory_iid)
