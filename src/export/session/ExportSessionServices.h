#pragma once

#include "editor/session/EditorSessionServices.h"
#include "export/ExportQueue.h"
#include "export/session/ExportPart.h"
#include "platform/media/MediaProber.h"

#include <memory>

namespace vido::ExportSessionServices {

// Connects the editor session to the export queue: variant projects from
// the export's derivation and whether any export is still active.
void install(EditorSessionServices& services, ExportQueue& queue);
// Installs the export's part with `services`, each export action queued
// with one batch source of its movie, read through the session's media services.
void installPart(SessionFacet session, ExportQueue& queue, std::shared_ptr<const media::MediaProber> prober,
                 ExportPart::Services services = {});

} // namespace vido::ExportSessionServices
