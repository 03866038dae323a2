#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace vido {

// The user's settings: one JSON file, cached in memory and written atomically
// on every change. Values keep their JSON types, so a Boolean reads back as a
// Boolean and a list of strings as a list of strings; reading a key as the
// wrong type answers "absent". Registered defaults answer for unset keys.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // Reads `filePath` if it exists. A file that cannot be read (damaged,
    // no JSON object, a FIFO or device, past `fileLimit`) is renamed beside
    // it and the store starts empty; `problem()` then tells the user.
    explicit SettingsStore(QString filePath, QObject* parent = nullptr);

    // Far above what any user's settings take.
    static constexpr qint64 fileLimit = qint64(16) << 20;

    // ~/.config/BRISKTALLOW Vido/settings.json (XDG config folder).
    static QString defaultPath();
    // The older settings domain, a second file beside it.
    static QString olderDomainPath();
    // The process-wide store at defaultPath().
    static SettingsStore& shared();

    const QString& filePath() const { return filePath_; }
    // In German: why the stored settings were not read, or which stored
    // values were read as absent for their type, and the name a copy is kept
    // under; none when they were read or there were none.
    const std::optional<QString>& problem() const { return problem_; }

    void registerDefaults(const QJsonObject& defaults);

    bool contains(const QString& key) const; // set by the user, not a default
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QStringList> stringListValue(const QString& key) const;
    std::optional<QJsonObject> objectValue(const QString& key) const;
    QJsonValue value(const QString& key) const; // Undefined when absent
    // An array of strings only; anything else is absent.
    static std::optional<QStringList> stringList(const QJsonValue& value);

    void setValue(const QString& key, const QJsonValue& value); // Null or Undefined removes
    void setBool(const QString& key, bool value) { setValue(key, value); }
    void setString(const QString& key, const QString& value) { setValue(key, value); }
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key) { setValue(key, QJsonValue::Undefined); }

    // False when the last write failed (the file on disk is then the older one).
    bool lastWriteSucceeded() const { return lastWriteSucceeded_; }

signals:
    void valueChanged(const QString& key);

private:
    // Sets `problem_` when the file exists but cannot be read.
    QJsonObject readObject(const QString& path);
    void write();
    // value(key), noting a stored value that `fits` refuses.
    QJsonValue typedValue(const QString& key, bool (*fits)(const QJsonValue&)) const;

    QString filePath_;
    mutable std::optional<QString> problem_;
    mutable bool problemIsMistyped_ = false;
    mutable QStringList mistyped_;
    mutable std::optional<QString> mistypedCopy_;
    QJsonObject values_;
    QJsonObject defaults_;
    bool lastWriteSucceeded_ = true;
};

} // namespace vido
