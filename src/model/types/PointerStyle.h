#pragma once

#include "model/types/EnumCoding.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace vido {

// One stored number of the pointer style: its key in the project file, its
// value while none is stored, and the range the renderer keeps it in and the
// inspector offers.
struct StyleNumber {
    const char* key;
    double fallback;
    double minimum;
    double maximum;

    constexpr double clamp(double value) const { return std::clamp(value, minimum, maximum); }
    constexpr double clamp(std::optional<double> stored) const { return clamp(stored.value_or(fallback)); }
};

namespace PointerStyleNumbers {
inline constexpr StyleNumber size{"size", 1.35, 0.5, 3.0};
// Percent; 70 stands for the older "smooth" switch.
inline constexpr StyleNumber smoothing{"smoothing", 70, 0, 100};
// Percent of the frame's exposure.
inline constexpr StyleNumber motionBlur{"motionBlur", 0, 0, 100};
// dB.
inline constexpr StyleNumber clickVolume{"clickVolume", -12, -30, 6};
// Absent: the pointer's size.
inline constexpr StyleNumber clickSize{"clickSize", 1.35, 0.5, 3.0};
// Seconds of the loop ending.
inline constexpr StyleNumber loopDuration{"duration", 0.8, 0.4, 2.0};
} // namespace PointerStyleNumbers

// The look of the rendered pointer and of its click effects.
struct PointerStyle {
    enum class Kind { classic, touch, pixel };
    enum class ClickSound { soft, mechanical, tap };
    enum class ClickStyle { circle, ripple, spotlight };

    // sRGB colour, each component 0 … 1.
    struct ClickColor {
        double red = 0;
        double green = 0;
        double blue = 0;

        static const ClickColor defaultClick;
        static const ClickColor defaultRightClick;

        bool operator==(const ClickColor&) const = default;

        static ClickColor fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // The loop ending: the pointer returns to its starting place at the end.
    struct CursorLoop {
        double duration = PointerStyleNumbers::loopDuration.fallback;
        bool camera = false;

        bool operator==(const CursorLoop&) const = default;

        static CursorLoop fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    static constexpr double defaultSize = PointerStyleNumbers::size.fallback;

    double size = defaultSize;
    bool smooth = true;
    std::optional<int64_t> smoothing;
    bool pulse = true;
    bool visible = true;
    std::optional<Kind> kind;
    std::optional<bool> hideIdle;
    std::optional<double> motionBlur;
    std::optional<bool> cameraBlur;
    std::optional<ClickSound> clickSound;
    std::optional<double> clickVolume;
    std::optional<ClickStyle> clickStyle;
    std::optional<ClickColor> clickColor;
    std::optional<ClickColor> rightClickColor;
    std::optional<double> clickSize;
    std::optional<CursorLoop> loop;

    static PointerStyle defaults() { return {}; }

    // Smoothing strength in percent, 0 … 100.
    int effectiveSmoothing() const;
    // The motion blur as a share of the frame's exposure, 0 … 1.
    double motionBlurStrength() const { return PointerStyleNumbers::motionBlur.clamp(motionBlur) / 100; }
    // True when the style needs the per-frame effects pass.
    bool needsEffectsRendering() const;

    bool operator==(const PointerStyle&) const = default;

    static PointerStyle fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(PointerStyle::ClickSound sound);

template <> struct EnumStrings<PointerStyle::Kind> {
    static constexpr std::array<EnumCase<PointerStyle::Kind>, 3> cases{{
        {PointerStyle::Kind::classic, "classic"},
        {PointerStyle::Kind::touch, "touch"},
        {PointerStyle::Kind::pixel, "pixel"},
    }};
};

// The raw string also names the sound resource.
template <> struct EnumStrings<PointerStyle::ClickSound> {
    static constexpr std::array<EnumCase<PointerStyle::ClickSound>, 3> cases{{
        {PointerStyle::ClickSound::soft, "soft"},
        {PointerStyle::ClickSound::mechanical, "mechanical"},
        {PointerStyle::ClickSound::tap, "tap"},
    }};
};

template <> struct EnumStrings<PointerStyle::ClickStyle> {
    static constexpr std::array<EnumCase<PointerStyle::ClickStyle>, 3> cases{{
        {PointerStyle::ClickStyle::circle, "circle"},
        {PointerStyle::ClickStyle::ripple, "ripple"},
        {PointerStyle::ClickStyle::spotlight, "spotlight"},
    }};
};

} // namespace vido
