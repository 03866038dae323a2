#pragma once

#include "editor/session/EditorSessionServices.h"
#include "export/ExportRequest.h"
#include "export/VariantProject.h"
#include "export/session/ExportPart.h"
#include "platform/settings/SettingsStore.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

namespace vido::test {

// The export's services as a test plays them: variants made by the export's
// own rule, a folder panel that answers `folder`, and an export queue that
// keeps what it is given. A session made with them must end before this.
struct PlayedExports {
    std::optional<QString> folder;
    QList<std::pair<QString, QString>> panels; // starting folder and message
    QList<QList<ExportRequest>> queued;
    QList<QString> queuedMovies;

    EditorSessionServices exportServices(SettingsStore& settings)
    {
        EditorSessionServices services;
        services.settings = &settings;
        services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& project) {
            return variantProject(project, aspect);
        };
        services.folderPanel = [this](QString start, QString message) -> QCoro::Task<std::optional<QString>> {
            panels.append({start, message});
            const std::optional<QString> chosen = folder;
            co_return chosen;
        };
        return services;
    }

    // The export's part of `session` queues here.
    void installPart(SessionFacet session)
    {
        session.installPart<ExportPart>({.enqueueExports = [this](const QString& source, const EditingProject&,
                                                                  const QList<ExportRequest>& requests) {
            queuedMovies.append(source);
            queued.append(requests);
            QStringList destinations;
            for (const ExportRequest& request : requests)
                destinations.append(request.destination);
            return destinations;
        }});
    }
};

} // namespace vido::test
