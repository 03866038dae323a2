#pragma once

#include "model/types/FieldTable.h"
#include "model/types/PointerStyle.h"

#include <QString>

namespace vido {

// The look of burnt-in and previewed captions. A stored style that lacks one
// of the members marked required fails to decode; a member added later reads
// its initial value from styles saved before it.
struct CaptionStyle {
    enum class Look { classic, karaoke, pop, minimal };
    enum class Position { bottom, center, top };

    Look look = Look::classic;
    Position position = Position::bottom;
    QString font = QStringLiteral("HelveticaNeue-Bold");
    double size = 1.0;
    SrgbColor color{1.0, 1.0, 1.0};
    SrgbColor accent = PointerStyle::defaultClickColor;
    double opacity = 0.68;
    double outline = 2.0;
    bool uppercase = false;

    // The renderer holds the numbers to these ranges; a look file must
    // keep within them.
    static constexpr auto fields()
    {
        using S = CaptionStyle;
        return std::tuple{
            Field{"look", &S::look}.required(),
            Field{"position", &S::position}.required(),
            Field{"font", &S::font}.required(),
            // A size that is not a number draws at the normal size.
            Field{"size", &S::size, FieldRange{0.65, 1.65, 1.0}}.required(),
            Field{"color", &S::color}.required(),
            Field{"accent", &S::accent}.required(),
            Field{"opacity", &S::opacity, FieldRange{0, 1}}.required(),
            Field{"outline", &S::outline, FieldRange{0, 8}}.required(),
            Field{"uppercase", &S::uppercase}.required(),
        };
    }

    bool operator==(const CaptionStyle&) const = default;

    static CaptionStyle fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(CaptionStyle::Look look);
QString title(CaptionStyle::Position position);

template <> struct EnumStrings<CaptionStyle::Look> {
    static constexpr std::array<EnumCase<CaptionStyle::Look>, 4> cases{{
        {CaptionStyle::Look::classic, "classic"},
        {CaptionStyle::Look::karaoke, "karaoke"},
        {CaptionStyle::Look::pop, "pop"},
        {CaptionStyle::Look::minimal, "minimal"},
    }};
};

template <> struct EnumStrings<CaptionStyle::Position> {
    static constexpr std::array<EnumCase<CaptionStyle::Position>, 3> cases{{
        {CaptionStyle::Position::bottom, "bottom"},
        {CaptionStyle::Position::center, "center"},
        {CaptionStyle::Position::top, "top"},
    }};
};

} // namespace vido
