#include "model/types/ZoomSegment.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace vido {

ZoomSegment ZoomSegment::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .duration = node.get<double>("duration"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .magnification = node.get<double>("magnification"),
        .easing = json::readOptionalEnum<Easing>(node, "easing"),
        .enabled = node.get<bool>("enabled"),
        .source = node.getOptional<QString>("source"),
        .style = json::readOptionalEnum<Style>(node, "style"),
        .loupe = node.getOptional<LoupeOptions>("loupe"),
    };
}

void ZoomSegment::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("duration", duration);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("magnification", magnification);
    json::writeEnum(writer, "easing", easing);
    writer.field("enabled", enabled);
    writer.field("source", source);
    json::writeEnum(writer, "style", style);
    writer.field("loupe", loupe);
    writer.endObject();
}

QString ZoomSegment::sourceLabel() const
{
    if (source == QLatin1String("keyboard"))
        return QCoreApplication::translate("ZoomSegment", "automatisch (Tippen)");
    if (source == QLatin1String("manual"))
        return QCoreApplication::translate("ZoomSegment", "manuell gesetzt");
    return QCoreApplication::translate("ZoomSegment", "automatisch (Klick)");
}

QString ZoomSegment::shortSourceLabel() const
{
    if (source == QLatin1String("keyboard"))
        return QCoreApplication::translate("ZoomSegment", "Tippen");
    if (source == QLatin1String("manual"))
        return QCoreApplication::translate("ZoomSegment", "Manuell");
    return QCoreApplication::translate("ZoomSegment", "Klick");
}

QString ZoomSegment::scaleLabel() const
{
    const double shown = resolvedStyle() == Style::loupe ? loupe.value_or(LoupeOptions()).magnification : magnification;
    return QLocale().toString(shown, 'f', 2) + QStringLiteral("×");
}

void ZoomSegment::applyZoomSettings(Style newStyle, Easing newEasing, double strength)
{
    style = newStyle;
    easing = newEasing;
    magnification = strength;
    if (newStyle == Style::loupe) {
        LoupeOptions lens = loupe.value_or(LoupeOptions());
        lens.magnification = std::max(strength, 1.5);
        loupe = lens;
    }
}

QString title(ZoomSegment::Style style)
{
    switch (style) {
    case ZoomSegment::Style::fullscreen:
        return QCoreApplication::translate("ZoomSegment", "Vollbild");
    case ZoomSegment::Style::loupe:
        return QCoreApplication::translate("ZoomSegment", "Lupe");
    }
    return {};
}

QString title(ZoomSegment::Easing easing)
{
    switch (easing) {
    case ZoomSegment::Easing::slow:
        return QCoreApplication::translate("ZoomSegment", "Langsam");
    case ZoomSegment::Easing::mellow:
        return QCoreApplication::translate("ZoomSegment", "Sanft");
    case ZoomSegment::Easing::quick:
        return QCoreApplication::translate("ZoomSegment", "Zügig");
    case ZoomSegment::Easing::rapid:
        return QCoreApplication::translate("ZoomSegment", "Schnell");
    }
    return {};
}

double transitionDuration(ZoomSegment::Easing easing)
{
    switch (easing) {
    case ZoomSegment::Easing::slow:
        return 0.65;
    case ZoomSegment::Easing::mellow:
        return 0.32;
    case ZoomSegment::Easing::quick:
        return 0.22;
    case ZoomSegment::Easing::rapid:
        return 0.13;
    }
    return 0.32;
}

} // namespace vido
