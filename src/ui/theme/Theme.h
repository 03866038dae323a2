#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <optional>

// The application's design tokens: every colour, font, length and animation
// the views use comes from here by name. Numbers and colours are compile-time
// constants; gradients, animations and tables are built on first read.
namespace vido::Theme {

// 0xRRGGBB to an opaque sRGB colour; bits above 23 are ignored.
constexpr QColor colorFromHex(std::uint32_t hex)
{
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
}

// The same colour with its opacity set, rounded the way QColor::setAlphaF rounds.
constexpr QColor colorFromHex(std::uint32_t hex, double opacity)
{
    const auto wide = [](std::uint32_t c) { return ushort(c * 0x101); };
    return QColor(QColor::Rgb, ushort(opacity * 65535.0 + 0.5), wide((hex >> 16) & 0xFF),
                  wide((hex >> 8) & 0xFF), wide(hex & 0xFF));
}

constexpr QColor white(double opacity) { return colorFromHex(0xFFFFFF, opacity); }
constexpr QColor black(double opacity) { return colorFromHex(0x000000, opacity); }

struct FontToken {
    double size = 13; // logical pixels
    QFont::Weight weight = QFont::Normal;
    bool monospaced = false;

    QFont font() const;
};

struct RadialGradientToken {
    QList<QColor> colors; // first at the centre
    QPointF unitCenter;   // 0…1 from the top left
    double startRadius = 0;
    double endRadius = 0;

    QRadialGradient gradient(const QRectF& rect) const;
};

struct Animation {
    enum class Kind { Spring, EaseOut };
    Kind kind = Kind::EaseOut;
    double duration = 0; // seconds until it settles
    double response = 0; // spring only
    double dampingFraction = 0;
    double blendDuration = 0;

    int durationMs() const;
    QEasingCurve easingCurve() const;
};

inline constexpr QColor canvas = colorFromHex(0x0A0A0D);
inline constexpr QColor background = colorFromHex(0x0E0E12);
inline constexpr QColor surface = colorFromHex(0x101014);
inline constexpr QColor raised = colorFromHex(0x15151B);
inline constexpr QColor elevated = colorFromHex(0x18181E);
const RadialGradientToken& backdropGlow();
inline constexpr QColor hairline = white(0.06);
inline constexpr QColor border = white(0.10);
inline constexpr QColor subtleFill = white(0.05);
inline constexpr QColor strongBorder = white(0.12);
// The line between groups of a menu or a picker's list: over any surface it
// lightens by the same share, so it reads on all of them.
inline constexpr QColor divider = white(0.2);
inline constexpr QColor textPrimary = colorFromHex(0xF2F2F5);
inline constexpr QColor textSecondary = colorFromHex(0xB4B4BE);
inline constexpr QColor textTertiary = colorFromHex(0x8E8E9A);
inline constexpr QColor accent = colorFromHex(0x6D5BFF);
inline constexpr QColor onAccent = colorFromHex(0xFFFFFF);
inline constexpr QColor danger = colorFromHex(0xE5484D);
inline constexpr QColor success = colorFromHex(0x3FCF95);
inline constexpr QColor warning = colorFromHex(0xFFC56B);
inline constexpr QColor control = colorFromHex(0x2A2A32);

namespace Workshop {
inline constexpr double minWidth = 960;
inline constexpr double minHeight = 530;
inline constexpr double modeColumnWidth = 130;
inline constexpr double waveLaneHeight = 86;
inline constexpr double gainPointSize = 9;
inline constexpr double controlWidth = 170;
inline constexpr double meterWidth = 124;
inline constexpr double panelWidth = 292;
inline constexpr double rowSpacing = 10;
inline constexpr double eqChartHeight = 112;
inline constexpr double dynamicsChartHeight = 48;
inline constexpr double bandHandleSize = 13;
inline constexpr double bandHandleHitSize = 24;
inline constexpr double curveLineWidth = 1.5;
inline constexpr double secondaryCurveOpacity = 0.55;
inline constexpr double spectrumBlendOpacity = 0.64;
inline constexpr double labelColumnWidth = 144;
inline constexpr double legendHeight = 4;
inline constexpr double legendWidth = 70;
// 256 entries of red, green, blue, 0 (as bytes in that order).
const std::array<std::uint32_t, 256>& spectrumPalette();
// Built anew on each read, from the leading (0) to the trailing (1) edge.
QLinearGradient spectrumLegend();
} // namespace Workshop

namespace Annotation {
inline constexpr double handleSize = 14;
inline constexpr double strokeWidth = 4;
inline constexpr double inspectorWidth = 320;
inline constexpr double inspectorHeight = 515;
inline constexpr std::array<std::uint32_t, 5> palette = {0xFFD569, 0xFF8589, 0x3FCF95, 0xA196FF, 0xFFFFFF};
} // namespace Annotation

namespace Editor {
inline constexpr QColor accentLight = colorFromHex(0xA196FF);
inline constexpr QColor dangerLight = colorFromHex(0xFF8589);
inline constexpr QColor faintFill = white(0.03);
inline constexpr QColor accentTint = colorFromHex(0x6D5BFF, 0.14);
inline constexpr QColor accentLightDim = colorFromHex(0xA196FF, 0.55);
inline constexpr QColor softFill = white(0.07);
const RadialGradientToken& stageGlow();
inline constexpr FontToken strongFont{13, QFont::Bold};
inline constexpr FontToken badgeFont{10, QFont::Bold};
inline constexpr FontToken titleFont{14, QFont::DemiBold};
inline constexpr FontToken countFont{9, QFont::Bold};
inline constexpr FontToken timecodeFont{11, QFont::Medium, true};
inline constexpr QSizeF minWindowSize{1100, 700};
inline constexpr QSizeF windowSize{1360, 850};
inline constexpr double hairlineWidth = 1;
inline constexpr double toolbarHeight = 56;
inline constexpr double toolbarItemSpacing = 14;
inline constexpr double liveBadgeRadius = 5;
inline constexpr double liveDotSize = 5;
inline constexpr double liveBadgeHeight = 18;
inline constexpr double focusInset = 20;
inline constexpr double toolbarGroupWidth = 242;
inline constexpr double toolbarButtonHeight = 36;
inline constexpr double toolbarSpacing = 9;
inline constexpr double toolbarIconSize = 20;
inline constexpr double selectedLineWidth = 2;
inline constexpr double inspectorWidth = 340;
inline constexpr double inspectorPadding = 14;
inline constexpr double segmentGroupPadding = 3;
inline constexpr double segmentHeight = 28;
inline constexpr double segmentRadius = 7;
inline constexpr double rowHeight = 30;
inline constexpr double actionButtonHeight = 32;
inline constexpr double zoomRowHeight = 36;
inline constexpr double pillHeight = 32;
inline constexpr double focusWidthFraction = 0.36;
inline constexpr double focusHeightFraction = 0.22;
inline constexpr std::array<double, 2> focusDash = {5, 4};
inline constexpr double styleTileHeight = 36;
inline constexpr double stagePadding = 24;
inline constexpr double fullScreenBarMaxWidth = 700;
inline constexpr double stageMinHeight = 260;
inline constexpr double trimBarMinHeight = 50;
inline constexpr int backdropColumns = 4;
inline constexpr double swatchRadius = 9;
// Swatch colours by the backdrop's stored name ("black" … "nebula"); none for "image".
std::optional<QList<QColor>> backdropGradients(const QString& backdrop);
inline constexpr double overlayLineWidth = 1.5;
inline constexpr double indicatorHeight = 14;
inline constexpr double trackRadius = 4;
inline constexpr double trackHeight = 4;
inline constexpr double transportHeight = 28;
inline constexpr double timecodeLabelWidth = 64;
} // namespace Editor

namespace Timeline {
inline constexpr double labelWidth = 92;
inline constexpr double videoLaneHeight = 44;
inline constexpr double zoomLaneHeight = 28;
inline constexpr double audioLaneHeight = 40;
inline constexpr double laneHeight = 24;
inline constexpr double rulerHeight = 19;
inline constexpr double resizeHandleHeight = 12;
} // namespace Timeline

namespace ExportDone {
inline constexpr double width = 700;
inline constexpr double previewHeight = 280;
inline constexpr double playButtonSize = 60;
} // namespace ExportDone

namespace Onboarding {
inline constexpr double recordButtonHeight = 52;
inline constexpr double recordButtonRadius = 13;
inline constexpr double recordDotSize = 13;
inline constexpr FontToken recordButtonFont{15, QFont::DemiBold};
inline constexpr FontToken heroFont{44, QFont::Bold};
inline constexpr QSizeF minSize{940, 580};
inline constexpr double outerPadding = 40;
inline constexpr double columnSpacing = 48;
inline constexpr double cardPadding = 26;
const RadialGradientToken& glow();
} // namespace Onboarding

namespace TypeScale {
inline constexpr FontToken title{24, QFont::Bold};
inline constexpr FontToken headline{16, QFont::DemiBold};
inline constexpr FontToken body{13, QFont::Normal};
inline constexpr FontToken bodyEmphasis{13, QFont::DemiBold};
inline constexpr FontToken label{12, QFont::DemiBold};
inline constexpr FontToken caption{11, QFont::Medium};
inline constexpr FontToken micro{10, QFont::Medium};
inline constexpr FontToken mono{12, QFont::Medium, true};
} // namespace TypeScale

namespace Space {
inline constexpr double two = 2;
inline constexpr double four = 4;
inline constexpr double six = 6;
inline constexpr double eight = 8;
inline constexpr double ten = 10;
inline constexpr double twelve = 12;
inline constexpr double sixteen = 16;
inline constexpr double eighteen = 18;
inline constexpr double twentyTwo = 22;
inline constexpr double twentyEight = 28;
inline constexpr double thirtySix = 36;
} // namespace Space

namespace Radius {
inline constexpr double five = 5;
inline constexpr double eight = 8;
inline constexpr double ten = 10;
inline constexpr double twelve = 12;
inline constexpr double eighteen = 18;
} // namespace Radius

namespace Size {
inline constexpr double controlHeight = 34;
inline constexpr double largeControlHeight = 40;
inline constexpr double extraLargeControlHeight = 56;
inline constexpr double stopControlHeight = 44;
inline constexpr double switchWidth = 40;
inline constexpr double switchHeight = 24;
inline constexpr double knobSize = 20;
inline constexpr double librarySidebarWidth = 244;
inline constexpr QSizeF libraryMinSize{960, 640};
inline constexpr double libraryTileMinWidth = 260;
inline constexpr double suggestionsWidth = 326;
inline constexpr double exportSummaryWidth = 640;
} // namespace Size

namespace Shadow {
inline constexpr QColor color = black(0.55);
inline constexpr double radius = 60;
inline constexpr double offsetY = 24;
} // namespace Shadow

namespace Motion {
const Animation& spring();
const Animation& quick();
} // namespace Motion

} // namespace vido::Theme
