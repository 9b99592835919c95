#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

// A PNG of the application's resources, decoded as the PNG it is: an image
// left to guess its format loads the image format plug-ins first (some 2-3 ms
// of the first one, on the way to the first frame or the sign-in card).
inline QImage bundledPng(const QString& resourcePath) {
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
