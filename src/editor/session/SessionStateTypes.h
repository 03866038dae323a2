#pragma once

#include "base/Uuid.h"
#include "base/WindowId.h"
#include "camera/types/SmartCameraPath.h"
#include "composition/playback/types/Placement.h"
#include "editor/session/SessionTask.h"
#include "editor/session/types/Inspector.h"
#include "export/types/ExportVariant.h"
#include "export/types/VideoExportSettings.h"
#include "model/EditingProject.h"
#include "render/types/SourceCrop.h"
#include "store/HistoryEntry.h"

#include <QDateTime>
#include <QMap>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vido {

// The tab last shown in each inspector group.
using InspectorMemory = QMap<EditorInspectorGroup, Inspector>;

} // namespace vido
