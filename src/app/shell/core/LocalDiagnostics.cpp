#include "app/shell/core/LocalDiagnostics.h"

#include "platform/fs/ApplicationSupportFolder.h"
#include "base/Uuid.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace vido {

namespace {

bool holdsDiagnostics(const QJsonObject& payload, const char* kind)
{
    const QJsonValue list = payload.value(QLatin1String(kind));
    return list.isArray() && !list.toArray().isEmpty();
}

} // namespace

LocalDiagnostics::LocalDiagnostics(SettingsStore& settings, AlertPresenter& alerts, QString folder,
                                   PayloadSource payloads, MailComposer mail, QString supportAddress, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , alerts_(alerts)
    , folder_(std::move(folder))
    , payloads_(std::move(payloads))
    , mail_(std::move(mail))
    , supportAddress_(std::move(supportAddress))
{
}

QString LocalDiagnostics::defaultFolder() { return applicationSupportFolder() + QStringLiteral("/Diagnostics"); }

Alert LocalDiagnostics::offerAlert()
{
    Alert alert;
    alert.message = QCoreApplication::translate("LocalDiagnostics", "Bericht per E-Mail senden?");
    alert.informativeText = QCoreApplication::translate("LocalDiagnostics",
                                                        "BRISKTALLOW Vido hat einen Absturz oder Hänger erfasst. Du "
                                                        "kannst den Bericht im E-Mail-Entwurf vor dem Versand prüfen.");
    alert.buttons = QStringList{QCoreApplication::translate("LocalDiagnostics", "Lokal behalten"),
                                QCoreApplication::translate("LocalDiagnostics", "E-Mail-Entwurf öffnen")};
    return alert;
}

std::optional<QStringList> LocalDiagnostics::reports(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    static const QRegularExpression name(
        QStringLiteral("^[0-9]+-[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\.json$"));
    QStringList found;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.match(entry).hasMatch())
            found.append(entry);
    // Plain string order, which with these names puts the newest first.
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

void LocalDiagnostics::store(const QByteArray& json)
{
    ProjectMetadata::makeFolders(folder_, FileSystem::real(), 0700);
    const QString name =
        QString::number(QDateTime::currentMSecsSinceEpoch()) + u'-' + Uuid::create().toString() + QStringLiteral(".json");
    ProjectMetadata::writeFileAtomically(folder_ + u'/' + name, json);
    const QStringList all = reports(folder_).value_or(QStringList());
    for (qsizetype i = maximumReports; i < all.size(); ++i) {
        const QString path = folder_ + u'/' + all[i];
        throwIfFailed(FileSystem::real().unlink(path), "unlink", path);
    }
}

void LocalDiagnostics::keep(const QList<QByteArray>& payloads)
{
    for (const QByteArray& json : payloads) {
        const QJsonObject payload = QJsonDocument::fromJson(json).object();
        if (!holdsDiagnostics(payload, "crashDiagnostics") && !holdsDiagnostics(payload, "hangDiagnostics"))
            continue;
        try {
            store(json);
        } catch (const Error&) {
            // A lost report is not worth a message; the next store prunes again.
        }
    }
}

QCoro::Task<> LocalDiagnostics::offerReport()
{
    const QStringList existing = reports(folder_).value_or(QStringList());
    // What arrived is kept now and offered at a later launch.
    keep(payloads_());
    if (existing.isEmpty())
        co_return;
    const QString newest = existing.first();
    if (settings_.stringValue(QString::fromLatin1(lastOfferedKey)) == newest)
        co_return;
    // Stored before asking: each report is offered once, whatever the answer.
    settings_.setString(QString::fromLatin1(lastOfferedKey), newest);
    // The answer is named before it is tested: GCC 12 may resume a coroutine
    // at a wrong address after a co_await that is a condition.
    const int response = co_await alerts_.ask(offerAlert());
    if (response != secondButtonResponse)
        co_return;
    mail_(supportAddress_, QCoreApplication::translate("LocalDiagnostics", "BRISKTALLOW VIDO Fehlerbericht"),
          folder_ + u'/' + newest);
}

} // namespace vido

#include "moc_LocalDiagnostics.cpp"
