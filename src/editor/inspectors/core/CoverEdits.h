#pragma once

#include "base/Uuid.h"
#include "model/types/CoverRegion.h"
#include "privacy/session/CoverFacet.h"

#include <QList>
#include <optional>
#include <utility>

namespace vido {

// Each cover with its offset in the given order, counting from 0; the mask
// inspector and the masks lane show offset + 1, so a cover has one number.
QList<std::pair<qsizetype, CoverRegion>> numberedCovers(const QList<CoverRegion>& covers);
QList<std::pair<qsizetype, CoverRegion>> numberedCovers(const std::optional<QList<CoverRegion>>& covers);

// The cover's start at the playhead, kept at least the minimum span before its end and not below 0.
void setCoverStartAtPlayhead(CoverFacet session, const Uuid& id);
// The cover's end at the playhead, kept at least the minimum span after its start and within the source.
void setCoverEndAtPlayhead(CoverFacet session, const Uuid& id);
// A keyframe can be corrected while start ≤ playhead < end.
bool canCorrectCoverKeyframe(const CoverRegion& cover, double position);
// Selects the cover and lets the stage place its keyframe at the playhead.
void correctCoverKeyframe(CoverFacet session, const Uuid& id);

} // namespace vido
