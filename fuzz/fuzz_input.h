#pragma once

// What a fuzz input stands for: the raw bytes as a backend answer or a text.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes read as UTF-8 text, as a scanner or a server would hand it over.
inline QString fuzzText(const uint8_t* data, size_t size) { return QString::fromUtf8(fuzzBytes(data, size)); }
