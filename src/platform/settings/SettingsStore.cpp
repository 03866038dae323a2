#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <unistd.h>

namespace vido {

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/BRISKTALLOW Vido");
}

QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject();
}

} // namespace

SettingsStore::SettingsStore(QString filePath, QObject* parent)
    : QObject(parent)
    , filePath_(std::move(filePath))
    , values_(readObject(filePath_))
{
}

QString SettingsStore::defaultPath() { return configFolder() + QStringLiteral("/settings.json"); }

QString SettingsStore::olderDomainPath() { return configFolder() + QStringLiteral("/older-settings.json"); }

SettingsStore& SettingsStore::shared()
{
    static SettingsStore* store = new SettingsStore(defaultPath());
    return *store;
}

void SettingsStore::registerDefaults(const QJsonObject& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        defaults_.insert(it.key(), it.value());
}

bool SettingsStore::contains(const QString& key) const { return values_.contains(key); }

QJsonValue SettingsStore::value(const QString& key) const
{
    const auto it = values_.constFind(key);
    if (it != values_.constEnd())
        return *it;
    return defaults_.value(key);
}

std::optional<bool> SettingsStore::boolValue(const QString& key) const
{
    const QJsonValue v = value(key);
    return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
}

std::optional<qint64> SettingsStore::integerValue(const QString& key) const
{
    const QJsonValue v = value(key);
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::trunc(d) || std::abs(d) > 9.0e15)
        return std::nullopt;
    return v.toInteger();
}

std::optional<double> SettingsStore::doubleValue(const QString& key) const
{
    const QJsonValue v = value(key);
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

std::optional<QString> SettingsStore::stringValue(const QString& key) const
{
    const QJsonValue v = value(key);
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<QStringList> SettingsStore::stringListValue(const QString& key) const { return stringList(value(key)); }

std::optional<QStringList> SettingsStore::stringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QJsonObject> SettingsStore::objectValue(const QString& key) const
{
    const QJsonValue v = value(key);
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

void SettingsStore::setStringList(const QString& key, const QStringList& value)
{
    setValue(key, QJsonArray::fromStringList(value));
}

void SettingsStore::setValue(const QString& key, const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        values_.remove(key);
    else
        values_.insert(key, value);
    write();
    emit valueChanged(key);
}

void SettingsStore::write()
{
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    lastWriteSucceeded_ = file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented)) >= 0 && file.flush()
        && ::fsync(file.handle()) == 0 && file.commit();
    if (!lastWriteSucceeded_)
        file.cancelWriting();
}

} // namespace vido
