#pragma once

#include "camera/types/CameraMatte.h"
#include "camera/types/CameraPlacementCases.h"
#include "camera/types/CameraScene.h"
#include "camera/types/VirtualCameraBackdrop.h"
#include "model/types/SrgbColor.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// How a take's webcam recording is shown in the finished video.
struct CameraPlacement {
    using Anchor = CameraAnchor;
    using Layout = CameraLayout;
    enum class Shape { circle, rounded, square };
    enum class Background { original, blur, virtual_ };
    enum class SmartFraming { off, shrink, avoid };

    // One camera file placed on the recording.
    struct Part {
        QString filename{};
        double at = 0;
        // Camera start minus screen start of the part's segment.
        double offset = 0;
        double duration = 0;

        bool operator==(const Part&) const = default;

        static Part fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // A manual anchor for the avoiding bubble from a time on.
    struct AvoidanceOverride {
        double time = 0;
        std::optional<Anchor> anchor{};

        bool operator==(const AvoidanceOverride&) const = default;

        static AvoidanceOverride fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct CutoutStyle {
        enum class Position { left, right, custom };

        Position position = Position::right;
        // Centre for the custom position, fractions of the output, y from the bottom.
        double x = 0.82;
        double y = 0.17;
        // Pixels for a cut-out rectangle 1080 pixels high.
        double outline = 0;
        SrgbColor outlineColor{0.97, 0.97, 1.0};

        bool operator==(const CutoutStyle&) const = default;

        static CutoutStyle fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // Members without a declared default start empty, so values built by
    // name may leave them out.

    // Camera start minus screen start of a take with one camera file.
    double offset = 0;
    std::optional<QList<Part>> parts{};
    bool visible = true;
    // Bubble width as a fraction of the output width.
    double size = 0.15;
    Anchor anchor = Anchor::bottomRight;
    Shape shape = Shape::circle;
    bool border = false;
    std::optional<double> borderWidth{};
    std::optional<double> shadow{};
    std::optional<bool> mirrored{};
    // The older form of shrinking near the pointer.
    std::optional<bool> duckPointer{};
    std::optional<Background> background{};
    std::optional<VirtualCameraBackdrop> virtualBackdrop{};
    std::optional<CameraMatte> matte{};
    std::optional<Layout> layout{};
    std::optional<bool> splitCameraOnTop{};
    std::optional<bool> splitCameraOnLeft{};
    // Need not be sorted by time.
    std::optional<QList<CameraScene>> scenes{};
    std::optional<SmartFraming> smartFraming{};
    std::optional<QList<AvoidanceOverride>> avoidanceOverrides{};
    std::optional<CutoutStyle> cutout{};

    // The layout in force at a time on the recording: the latest scene at
    // or before it (the first listed of equal times), else the base layout.
    Layout layoutAt(double time) const;
    bool usesCutout() const;
    // Whether a shown camera needs the advanced camera renderer: a split
    // side, shrinking or avoiding the pointer, the cut-out, or a scene that
    // morphs or dissolves.
    bool needsAdvancedRendering() const;
    SmartFraming effectiveSmartFraming() const;
    Anchor cutoutAnchor() const;

    bool operator==(const CameraPlacement&) const = default;

    static CameraPlacement fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(CameraPlacement::Anchor anchor);
QString title(CameraPlacement::Layout layout);
QString title(CameraPlacement::SmartFraming smartFraming);
// Columns from the left and rows from the bottom, 0 … 2.
int horizontalFactor(CameraPlacement::Anchor anchor);
int verticalFactor(CameraPlacement::Anchor anchor);

template <> struct EnumStrings<CameraPlacement::Shape> {
    static constexpr std::array<EnumCase<CameraPlacement::Shape>, 3> cases{{
        {CameraPlacement::Shape::circle, "circle"},
        {CameraPlacement::Shape::rounded, "rounded"},
        {CameraPlacement::Shape::square, "square"},
    }};
};

template <> struct EnumStrings<CameraPlacement::Background> {
    static constexpr std::array<EnumCase<CameraPlacement::Background>, 3> cases{{
        {CameraPlacement::Background::original, "original"},
        {CameraPlacement::Background::blur, "blur"},
        {CameraPlacement::Background::virtual_, "virtual"},
    }};
};

template <> struct EnumStrings<CameraPlacement::SmartFraming> {
    static constexpr std::array<EnumCase<CameraPlacement::SmartFraming>, 3> cases{{
        {CameraPlacement::SmartFraming::off, "off"},
        {CameraPlacement::SmartFraming::shrink, "shrink"},
        {CameraPlacement::SmartFraming::avoid, "avoid"},
    }};
};

template <> struct EnumStrings<CameraPlacement::CutoutStyle::Position> {
    static constexpr std::array<EnumCase<CameraPlacement::CutoutStyle::Position>, 3> cases{{
        {CameraPlacement::CutoutStyle::Position::left, "left"},
        {CameraPlacement::CutoutStyle::Position::right, "right"},
        {CameraPlacement::CutoutStyle::Position::custom, "custom"},
    }};
};

} // namespace vido
