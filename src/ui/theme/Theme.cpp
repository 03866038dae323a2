#include "ui/theme/Theme.h"

#include <QHash>

#include <cmath>
#include <numbers>

namespace vido::Theme {

namespace {

constexpr double springResponse = 0.35;
constexpr double springDamping = 0.85;

double springAngularFrequency() { return 2 * std::numbers::pi / springResponse; }

// Seconds until the spring is within 0.1 % of its target.
double springSettleTime() { return std::log(1000.0) / (springDamping * springAngularFrequency()); }

// Position of a damped spring released from 0 towards 1, over its settle time.
qreal springProgress(qreal progress)
{
    if (progress >= 1)
        return 1;
    const double omega = springAngularFrequency();
    const double decay = springDamping * omega;
    const double damped = omega * std::sqrt(1 - springDamping * springDamping);
    const double t = progress * springSettleTime();
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

} // namespace

QFont FontToken::font() const
{
    QFont f(monospaced ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("Inter"));
    f.setStyleHint(monospaced ? QFont::Monospace : QFont::SansSerif);
    f.setPixelSize(int(std::lround(size)));
    f.setWeight(weight);
    return f;
}

QRadialGradient RadialGradientToken::gradient(const QRectF& rect) const
{
    const QPointF center(rect.left() + unitCenter.x() * rect.width(), rect.top() + unitCenter.y() * rect.height());
    QRadialGradient g(center, endRadius, center, startRadius);
    for (qsizetype i = 0; i < colors.size(); ++i)
        g.setColorAt(colors.size() == 1 ? 0 : double(i) / double(colors.size() - 1), colors[i]);
    return g;
}

int Animation::durationMs() const { return int(std::lround(duration * 1000)); }

QEasingCurve Animation::easingCurve() const
{
    if (kind == Kind::EaseOut)
        return QEasingCurve(QEasingCurve::OutCubic);
    QEasingCurve curve;
    curve.setCustomType(springProgress);
    return curve;
}

const RadialGradientToken& backdropGlow()
{
    static const RadialGradientToken token{{raised, canvas}, {0.5, 0.5}, 0, 560};
    return token;
}

namespace Workshop {

const std::array<std::uint32_t, 256>& spectrumPalette()
{
    static const std::array<std::uint32_t, 256> table = [] {
        constexpr int stops[5][3] = {{15, 13, 28}, {44, 37, 106}, {104, 62, 187}, {230, 108, 103}, {255, 226, 161}};
        std::array<std::uint32_t, 256> entries{};
        for (int i = 0; i < 256; ++i) {
            const double t = i * 4.0 / 255.0;
            const int s = std::min(int(t), 3);
            const double f = t - s;
            std::uint32_t entry = 0;
            for (int c = 0; c < 3; ++c) {
                const auto component = std::uint32_t(stops[s][c] + (stops[s + 1][c] - stops[s][c]) * f);
                entry |= component << (8 * c);
            }
            entries[i] = entry;
        }
        return entries;
    }();
    return table;
}

QLinearGradient spectrumLegend()
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    const int picks[5] = {0, 64, 128, 192, 255};
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t e = spectrumPalette()[picks[i]];
        gradient.setColorAt(i / 4.0, QColor(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF)));
    }
    return gradient;
}

} // namespace Workshop

namespace Editor {

const RadialGradientToken& stageGlow()
{
    static const RadialGradientToken token{{raised, canvas}, {0.5, 0.4}, 0, 560};
    return token;
}

std::optional<QList<QColor>> backdropGradients(const QString& backdrop)
{
    static const QHash<QString, QList<QColor>> table = {
        {QStringLiteral("black"), {colorFromHex(0x000000)}},
        {QStringLiteral("slate"), {colorFromHex(0x293343)}},
        {QStringLiteral("violet"), {colorFromHex(0x271B68), colorFromHex(0x8E66E6)}},
        {QStringLiteral("teal"), {colorFromHex(0x112B42), colorFromHex(0x188B7D)}},
        {QStringLiteral("sunset"), {colorFromHex(0x512057), colorFromHex(0xF68758)}},
        {QStringLiteral("nebula"), {colorFromHex(0x2E3F7E), colorFromHex(0x141628), colorFromHex(0x8A3B5E)}},
    };
    const auto it = table.constFind(backdrop);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace Editor

namespace Onboarding {

const RadialGradientToken& glow()
{
    static const RadialGradientToken token{{colorFromHex(0x6D5BFF, 0.16), canvas}, {0, 0}, 0, 560};
    return token;
}

} // namespace Onboarding

namespace Motion {

const Animation& spring()
{
    static const Animation token{Animation::Kind::Spring, springSettleTime(), springResponse, springDamping, 0};
    return token;
}

const Animation& quick()
{
    static const Animation token{Animation::Kind::EaseOut, 0.12, 0, 0, 0};
    return token;
}

} // namespace Motion

} // namespace vido::Theme
