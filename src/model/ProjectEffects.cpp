#include "model/EditingProject.h"

#include <algorithm>

namespace vido {

namespace {

bool isEffectZoom(const ZoomSegment& zoom)
{
    return zoom.source == QStringLiteral("keyboard") || zoom.style == ZoomSegment::Style::loupe;
}

template <class T> bool hasItems(const std::optional<QList<T>>& list) { return list && !list->isEmpty(); }

} // namespace

bool EditingProject::needsEffectsRendering() const
{
    // Caption words come from the transcript or from captioned voiceover
    // clips; any voiceover clip already counts below.
    if (hasItems(transcript) || hasItems(voiceovers) || hasItems(annotations) || hasItems(fillerCuts))
        return true;
    if (pointerStyle && pointerStyle->needsEffectsRendering())
        return true;
    if ((keyboardStyle && keyboardStyle->visible) || sourceCrop)
        return true;
    if (camera && camera->needsAdvancedRendering())
        return true;
    return std::any_of(zooms.cbegin(), zooms.cend(), isEffectZoom);
}

} // namespace vido
