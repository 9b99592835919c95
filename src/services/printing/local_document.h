#pragma once

// Documents that need the session leave the application only as local
// files: downloaded with the session, written under the temporary folder
// with a safe name, then opened by the system.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Writes the bytes to <temp>/<folder>/<fileName>; the name is made safe
// first. The path, or none when it could not be written.
std::optional<QString> saveTemporaryDocument(const QByteArray& bytes, const QString& folder, const QString& fileName);

// Opens a local file with the system's application for it.
bool openLocalDocument(const QString& path);
// Test seam: what opening a local file does (nullptr restores the system's).
using LocalDocumentOpener = std::function<bool(const QString& path)>;
void setLocalDocumentOpenerForTesting(LocalDocumentOpener opener);
