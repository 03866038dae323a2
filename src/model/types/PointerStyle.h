#pragma once

#include "model/types/FieldTable.h"
#include "model/types/SrgbColor.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// The look of the rendered pointer and of its click effects.
struct PointerStyle {
    enum class Kind { classic, touch, pixel };
    enum class ClickSound { soft, mechanical, tap };
    enum class ClickStyle { circle, ripple, spotlight };

    // The loop ending: the pointer returns to its starting place at the end.
    struct CursorLoop {
        // Seconds of the loop ending.
        double duration = 0.8;
        bool camera = false;

        static constexpr auto fields()
        {
            return std::tuple{
                Field{"duration", &CursorLoop::duration, FieldRange{0.4, 2.0}}.required(),
                Field{"camera", &CursorLoop::camera}.required(),
            };
        }

        bool operator==(const CursorLoop&) const = default;

        static CursorLoop fromJson(const json::Node& node) { return readFields<CursorLoop>(node, fields()); }
        void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
    };

    static constexpr double defaultSize = 1.35;
    // What an absent smoothing stands for while the older "smooth" switch is on.
    static constexpr int64_t smoothSwitchSmoothing = 70;
    // dB.
    static constexpr double defaultClickVolume = -12;
    static constexpr SrgbColor defaultClickColor{0.34, 0.96, 0.73};
    static constexpr SrgbColor defaultRightClickColor{1.0, 0.62, 0.27};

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
    std::optional<SrgbColor> clickColor;
    std::optional<SrgbColor> rightClickColor;
    std::optional<double> clickSize;
    std::optional<CursorLoop> loop;

    // The renderer and the inspector keep the numbers in these ranges; a
    // look file must keep within them.
    static constexpr auto fields()
    {
        using P = PointerStyle;
        return std::tuple{
            Field{"size", &P::size, FieldRange{0.5, 3.0}}.required(),
            Field{"smooth", &P::smooth}.required(),
            // Percent.
            Field{"smoothing", &P::smoothing, FieldRange{0, 100}},
            Field{"pulse", &P::pulse}.required(),
            Field{"visible", &P::visible}.required(),
            Field{"kind", &P::kind},
            Field{"hideIdle", &P::hideIdle},
            // Percent of the frame's exposure.
            Field{"motionBlur", &P::motionBlur, FieldRange{0, 100}},
            Field{"cameraBlur", &P::cameraBlur},
            Field{"clickSound", &P::clickSound},
            // dB.
            Field{"clickVolume", &P::clickVolume, FieldRange{-30, 6}},
            Field{"clickStyle", &P::clickStyle},
            Field{"clickColor", &P::clickColor},
            Field{"rightClickColor", &P::rightClickColor},
            // Absent: the pointer's size.
            Field{"clickSize", &P::clickSize, FieldRange{0.5, 3.0}},
            Field{"loop", &P::loop},
        };
    }

    static PointerStyle defaults() { return {}; }

    // Smoothing strength in percent, 0 … 100.
    int effectiveSmoothing() const;
    // The motion blur as a share of the frame's exposure, 0 … 1.
    double motionBlurStrength() const;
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
