#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// The per-user key-value preferences store. Values keep their JSON type, so a
// typed read of a value stored with another type answers nothing (the caller
// then uses its default) instead of a coerced value.
//
// Every write replaces the file atomically (QSaveFile), so a crash mid-write
// never leaves a truncated store behind.
class Preferences {
public:
    static Preferences& instance();

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    QJsonValue value(const QString& key) const;
    bool contains(const QString& key) const;

    // Each setter returns whether the store reached the disk.
    bool setString(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setStringList(const QString& key, const QStringList& value);
    bool setValue(const QString& key, const QJsonValue& value);
    bool remove(const QString& key);
    QStringList keys() const;

    QString filePath() const { return path_; }

    // Test seam: point the store at another folder and reload from it.
    void resetForTesting(const QString& directory);

private:
    Preferences();
    void load();
    bool save();

    QString path_;
    QJsonObject values_;
};
