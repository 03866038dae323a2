#pragma once

#include "model/types/FieldTable.h"
#include "model/types/PointerStyle.h"

#include <QString>

namespace vido {

// The look of burnt-in and previewed captions. Decoding needs every member:
// a stored style is never completed with defaults.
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
            Field{"look", &S::look},
            Field{"position", &S::position},
            Field{"font", &S::font},
            // A size that is not a number draws at the normal size.
            Field{"size", &S::size, FieldRange{0.65, 1.65, 1.0}},
            Field{"color", &S::color},
            Field{"accent", &S::accent},
            Field{"opacity", &S::opacity, FieldRange{0, 1}},
            Field{"outline", &S::outline, FieldRange{0, 8}},
            Field{"uppercase", &S::uppercase},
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
