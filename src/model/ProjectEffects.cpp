#include "model/EditingProject.h"

#include <algorithm>

namespace vido {

namespace {

// The keystroke overlay's style is still carried as its JSON.
bool keystrokesShown(const KeyboardStyle& style)
{
    const json::Document document = json::Document::parse(style.encoded());
    const json::Node root = document.root();
    const auto visible = root.isObject() ? root.find("visible") : std::nullopt;
    return visible && visible->isBool() && visible->toBool();
}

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
    if ((keyboardStyle && keystrokesShown(*keyboardStyle)) || sourceCrop)
        return true;
    if (camera && camera->needsAdvancedRendering())
        return true;
    return std::any_of(zooms.cbegin(), zooms.cend(), isEffectZoom);
}

} // namespace vido
