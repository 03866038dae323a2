#include "platform/settings/SettingsStore.h"

#include "base/SystemErrorText.h"
#include "platform/fs/FileSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace vido {

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/BRISKTALLOW Vido");
}

// Renames an unreadable settings file beside itself (or, `copy`, copies it
// there), so the next write does not replace what the user may still want
// back. The new path, or none when it could not be kept.
std::optional<QString> keepAside(const QString& path, FileSystem& fs, bool copy = false)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".unreadable-")
                                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    for (int attempt = 1; attempt <= 9; ++attempt) {
        const QString aside = stem + (attempt > 1 ? QStringLiteral("-%1").arg(attempt) : QString()) + QStringLiteral(".")
            + info.suffix();
        const int error = copy ? fs.copyFile(path, aside) : fs.rename(path, aside, FileSystem::RenameMode::NoReplace);
        if (error == 0)
            return aside;
        if (error != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QJsonObject SettingsStore::readObject(const QString& path)
{
    FileSystem& fs = FileSystem::real();
    QByteArray bytes;
    const int error = fs.readFile(path, fileLimit, bytes);
    if (error == ENOENT)
        return {};
    const QJsonDocument document = error == 0 ? QJsonDocument::fromJson(bytes) : QJsonDocument();
    if (document.isObject())
        return document.object();
    const QString reason = error != 0
        ? systemErrorText(error)
        : QCoreApplication::translate("SettingsStore", "Die Datei ist beschädigt.");
    const QString start = QCoreApplication::translate("SettingsStore",
                                                      "Die gespeicherten Einstellungen ließen sich nicht lesen: %1 "
                                                      "Das Programm startet mit den Grundeinstellungen.")
                              .arg(reason);
    if (const std::optional<QString> aside = keepAside(path, fs))
        problem_ = start + u' '
            + QCoreApplication::translate("SettingsStore", "Die alte Datei liegt jetzt unter „%1“.").arg(*aside);
    else
        problem_ = start;
    return {};
}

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

QJsonValue SettingsStore::typedValue(const QString& key, bool (*fits)(const QJsonValue&)) const
{
    const QJsonValue v = value(key);
    if (!values_.contains(key) || fits(v) || mistyped_.contains(key))
        return v;
    // A stored value of another type reads as absent. The file keeps it until
    // the key is set again; a copy taken now keeps it for good, and the user
    // learns which settings did not apply.
    mistyped_.append(key);
    QStringList quoted;
    for (const QString& name : std::as_const(mistyped_))
        quoted.append(QStringLiteral("„%1“").arg(name));
    QString text = QCoreApplication::translate("SettingsStore",
                                               "Gespeicherte Einstellungen haben einen unerwarteten Wert und gelten "
                                               "nicht: %1. Die übrigen Einstellungen bleiben erhalten.")
                       .arg(quoted.join(QStringLiteral(", ")));
    if (!mistypedCopy_)
        mistypedCopy_ = keepAside(filePath_, FileSystem::real(), true);
    if (mistypedCopy_)
        text += u' '
            + QCoreApplication::translate("SettingsStore", "Eine Kopie der Datei liegt unter „%1“.").arg(*mistypedCopy_);
    if (!problem_ || problemIsMistyped_) {
        problem_ = text;
        problemIsMistyped_ = true;
    }
    return v;
}

std::optional<bool> SettingsStore::boolValue(const QString& key) const
{
    const QJsonValue v = typedValue(key, [](const QJsonValue& x) { return x.isBool(); });
    return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
}

std::optional<qint64> SettingsStore::integerValue(const QString& key) const
{
    const QJsonValue v = typedValue(key, [](const QJsonValue& x) { return x.isDouble(); });
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::trunc(d) || std::abs(d) > 9.0e15)
        return std::nullopt;
    return v.toInteger();
}

std::optional<double> SettingsStore::doubleValue(const QString& key) const
{
    const QJsonValue v = typedValue(key, [](const QJsonValue& x) { return x.isDouble(); });
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

std::optional<QString> SettingsStore::stringValue(const QString& key) const
{
    const QJsonValue v = typedValue(key, [](const QJsonValue& x) { return x.isString(); });
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<QStringList> SettingsStore::stringListValue(const QString& key) const
{
    return stringList(typedValue(key, [](const QJsonValue& x) { return stringList(x).has_value(); }));
}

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
    const QJsonValue v = typedValue(key, [](const QJsonValue& x) { return x.isObject(); });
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

#include "moc_SettingsStore.cpp"
