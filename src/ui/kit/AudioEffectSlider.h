#pragma once

#include "ui/kit/SliderRow.h"

#include <functional>

namespace vido {

// The labelled value slider of the audio tools: title and value with its
// unit ("120 ms", "3:1", "2,5 dB") above a continuous slider. Each drag is
// reported to `gesture` (true on press, false on release, when the slider
// is hidden or destroyed mid-drag), so its owner makes it one undo step.
class AudioEffectSlider : public SliderRow {
    Q_OBJECT
public:
    AudioEffectSlider(const QString& title, double minimum, double maximum, const QString& unit,
                      std::function<void(bool active)> gesture, QWidget* parent = nullptr);
};

} // namespace vido
