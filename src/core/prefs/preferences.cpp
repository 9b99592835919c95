/*
 * Holds the settings in memory as one JSON object, read from preferences.json when the instance is
 * first used. Reads are answered from memory, while the typed setters go through setValue, which
 * changes the object and then rewrites the whole file. When that write fails the setter returns
 * false but the new value stays in memory, and the next successful save stores it.
 */
#include "core/prefs/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString defaultDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config/Corvanta");
    return dir;
}
} // namespace

Preferences& Preferences::instance() {
    static Preferences prefs;
    return prefs;
}

Preferences::Preferences() : path_(defaultDirectory() + QStringLiteral("/preferences.json")) { load(); }

void Preferences::resetForTesting(const QString& directory) {
    path_ = directory + QStringLiteral("/preferences.json");
    // Emptied first, since load returns early when the new folder has no file and would leave the
    // former values in place.
    values_ = {};
    load();
}

void Preferences::load() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // A damaged store is treated as empty rather than failing the start.
    values_ = doc.isObject() ? doc.object() : QJsonObject{};
}

bool Preferences::save() {
    // QSaveFile does not create folders, so the first save on a new account needs this.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(values_).toJson(QJsonDocument::Compact));
    // commit puts the temporary file in place of the store. It also fails if an earlier write did,
    // which is why the result of write is not tested above.
    return file.commit();
}

std::optional<QString> Preferences::getString(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

std::optional<bool> Preferences::getBool(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (!v.isBool()) return std::nullopt;
    return v.toBool();
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // JSON has one number type, so a whole number is recognised by surviving the round trip: 3.0
    // gives 3, while 2.5 is cut to 2, differs, and answers nothing.
    if (d != static_cast<double>(static_cast<qint64>(d))) return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<double> Preferences::getDouble(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (!v.isArray()) return std::nullopt;
    QStringList out;
    for (const QJsonValue& item : v.toArray()) {
        // One item of another type rejects the whole list rather than giving a shortened one.
        if (!item.isString()) return std::nullopt;
        out << item.toString();
    }
    return out;
}

QJsonValue Preferences::value(const QString& key) const { return values_.value(key); }
// True for a value of whatever type, so a typed getter may still answer nothing for the same key.
bool Preferences::contains(const QString& key) const { return values_.contains(key); }
QStringList Preferences::keys() const { return values_.keys(); }

bool Preferences::setValue(const QString& key, const QJsonValue& value) {
    values_.insert(key, value);
    return save();
}
bool Preferences::setString(const QString& key, const QString& value) { return setValue(key, value); }
bool Preferences::setBool(const QString& key, bool value) { return setValue(key, value); }
// Stored as a double, which holds whole numbers exactly up to 2^53 in size.
bool Preferences::setInt(const QString& key, qint64 value) { return setValue(key, static_cast<double>(value)); }
bool Preferences::setDouble(const QString& key, double value) { return setValue(key, value); }
bool Preferences::setStringList(const QString& key, const QStringList& value) {
    return setValue(key, QJsonArray::fromStringList(value));
}
bool Preferences::remove(const QString& key) {
    // A key that is not there counts as removed, without writing the file.
    if (!values_.contains(key)) return true;
    values_.remove(key);
    return save();
}
