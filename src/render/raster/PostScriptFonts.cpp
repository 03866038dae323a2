#include "render/raster/PostScriptFonts.h"

#include <algorithm>
#include <array>

namespace vido {

namespace {

struct FontStandIn {
    const char* prefix;
    const char* family;
    QFont::Weight weight;
};

// Stored projects keep the names of the platform they were made on; these
// are the Debian fonts closest to them.
constexpr std::array<FontStandIn, 6> standIns{{
    {"HelveticaNeue-Bold", "Nimbus Sans", QFont::Bold},
    {"AvenirNext-DemiBold", "URW Gothic", QFont::DemiBold},
    {"Menlo-Bold", "DejaVu Sans Mono", QFont::Bold},
    {"SFMono-Semibold", "DejaVu Sans Mono", QFont::Bold},
    {"Georgia-Bold", "DejaVu Serif", QFont::Bold},
    {"SF Pro", "Inter", QFont::Normal},
}};

} // namespace

QFont fontForPostScriptName(const QString& name, int pixelSize)
{
    QFont font;
    font.setFamily(name);
    for (const FontStandIn& standIn : standIns) {
        if (name.startsWith(QLatin1String(standIn.prefix))) {
            font.setFamily(QString::fromLatin1(standIn.family));
            font.setWeight(standIn.weight);
            break;
        }
    }
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace vido
