#include "app/shell/core/WelcomeProjects.h"

#include "app/shell/core/ApplicationFolders.h"
#include "base/Background.h"
#include "base/Uuid.h"
#include "model/ProjectPackage.h"
#include "platform/fs/ApplicationSupportFolder.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFileInfo>
#include <cerrno>

namespace vido::WelcomeProjects {

void remember(SettingsStore& settings, const QString& url)
{
    const QString path = ProjectPackage::documentURL(url);
    QStringList list{path};
    for (const QString& entry : settings.stringListValue(QString::fromLatin1(recentKey)).value_or(QStringList()))
        if (entry != path)
            list.append(entry);
    settings.setStringList(QString::fromLatin1(recentKey), list.mid(0, maximumRecent));
}

QStringList recent(const SettingsStore& settings)
{
    QStringList existing;
    for (const QString& entry : settings.stringListValue(QString::fromLatin1(recentKey)).value_or(QStringList()))
        if (QFileInfo::exists(entry))
            existing.append(entry);
    return existing;
}

QString copySample(const std::optional<QString>& root, const QString& resources)
{
    const QString resource = resources + QStringLiteral("/Beispielprojekt.btlive");
    if (!QFileInfo(resource).isDir())
        throw FileSystemError(ENOENT, QStringLiteral("open"), resource);
    const QString base = root.value_or(applicationSupportFolder() + QStringLiteral("/Beispiele"));
    const QString folder = base + u'/' + Uuid::create().toString();
    ProjectMetadata::makeFolders(folder);
    const QString destination =
        folder + u'/' + QCoreApplication::translate("WelcomeProjects", "Beispielprojekt") + QStringLiteral(".btlive");
    ProjectPackage::duplicate(resource, destination);
    return destination;
}

QCoro::Task<QString> sampleProject(std::optional<QString> root)
{
    const QString resources = resourcesFolder();
    // The error's text crosses the thread; the exception itself stays there.
    // The job is named before it is awaited: GCC 12 destroys a lambda inside
    // a co_await operand twice.
    const auto copy = [root, resources]() -> std::pair<QString, std::optional<QString>> {
        try {
            return {copySample(root, resources), std::nullopt};
        } catch (const Error& error) {
            return {QString(), error.message()};
        }
    };
    auto copying = inBackground(copy);
    const std::pair<QString, std::optional<QString>> copied = co_await copying;
    if (copied.second)
        throw Error(*copied.second);
    co_return copied.first;
}

} // namespace vido::WelcomeProjects
