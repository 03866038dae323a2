#include "export/session/ExportSessionServices.h"

#include "export/MovieExportJobs.h"
#include "export/VariantProject.h"

namespace vido::ExportSessionServices {

void install(EditorSessionServices& services, ExportQueue& queue)
{
    services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& project) {
        return variantProject(project, aspect);
    };
    services.exportsActive = [&queue] { return queue.activeCount() > 0; };
}

void installPart(SessionFacet session, ExportQueue& queue, std::shared_ptr<const media::MediaProber> prober,
                 ExportPart::Services services)
{
    services.enqueueExports = [&queue, prober, media = session.media()](
                                  const QString& movie, const EditingProject& project, QList<ExportRequest> requests) {
        const auto source = MovieExportJobs::source(media, movie, project, prober);
        for (ExportRequest& request : requests)
            request.source = source;
        return queue.enqueue(requests);
    };
    session.installPart<ExportPart>(std::move(services));
}

} // namespace vido::ExportSessionServices
