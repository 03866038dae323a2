#pragma once

#include "editor/session/EditorSessionServices.h"
#include "export/ExportQueue.h"
#include "platform/media/MediaProber.h"

#include <memory>

namespace vido::ExportSessionServices {

// Connects the editor session to the export queue: variant projects from
// the export's derivation, each export action queued with one batch source
// of its movie (through the media services already in `services`), and
// whether any export is still active.
void install(EditorSessionServices& services, ExportQueue& queue, std::shared_ptr<const media::MediaProber> prober);

} // namespace vido::ExportSessionServices
