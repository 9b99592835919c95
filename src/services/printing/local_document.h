#pragma once

// Documents that need the session leave the application only as local
// files: downloaded with the session, written with a safe name to a folder
// only the user can read, then opened by the system.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Writes the bytes to <user cache>/documents/<folder>/<fileName> (folders
// 0700, the file 0600), removing what that folder kept for more than a day;
// the names are made safe first. The path, or none when it could not be written.
std::optional<QString> saveTemporaryDocument(const QByteArray& bytes, const QString& folder, const QString& fileName);

// Opens a local file with the system's application for it.
bool openLocalDocument(const QString& path);
// Test seam: what opening a local file does (nullptr restores the system's).
using LocalDocumentOpener = std::function<bool(const QString& path)>;
void setLocalDocumentOpenerForTesting(LocalDocumentOpener opener);
