#pragma once

#include "editor/inspectors/types/CropPreset.h"
#include "editor/session/CropFacet.h"

#include <QRectF>

namespace vido {

// The crop placement's draft: shaped on the stage and in number fields, kept
// in the session until it is applied to the project as one edit.

// Stores `rect` as the draft normalised to `bounds` (which start at 0, 0):
// at least 1 % of the bounds each way and inside them. Empty bounds or a
// rectangle with a number that is not finite change nothing.
void setCropDraft(CropFacet session, const QRectF& rect, const QRectF& bounds);

// While the crop placement runs: the draft becomes the project's source crop
// (none when it covers the whole frame) in one undo step, and the placement ends.
void applyCropDraft(CropFacet session);

// Chooses the preset; any but free fits the largest rectangle of its ratio
// into the draft, centred on it.
void chooseCropPreset(CropFacet session, CropPreset preset);

// The draft in video pixels (the clamped draft scaled by the video size).
QRectF cropDraftPixels(const CropFacet& session);

// The number fields of the draft, in video pixels.
enum class CropField { x, y, width, height };
double cropFieldValue(const QRectF& pixels, CropField field);
// A committed field value; with a preset's ratio the other side follows and
// the rectangle shrinks to fit the video.
void commitCropField(CropFacet session, CropField field, double value);

// During the placement the draft becomes the whole frame and the preset free;
// otherwise the project's source crop is removed in one undo step.
void resetCrop(CropFacet session);

} // namespace vido
