#include "model/types/EqualizerEffect.h"

#include <QHash>

namespace vido {

using Band = EqualizerEffect::Band;

QList<Band> EqualizerEffect::defaultBands()
{
    QList<Band> bands(3);
    bands[0].type = Band::Shape::lowShelf;
    bands[0].frequency = 110;
    bands[2].type = Band::Shape::highShelf;
    bands[2].frequency = 7500;
    return bands;
}

Band Band::fromJson(const json::Node& node) { return readFields<Band>(node, fields()); }

void Band::toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }

size_t qHash(Band::Shape shape, size_t seed) noexcept
{
    const std::string_view raw = rawValue(shape);
    return qHash(QString::fromLatin1(raw.data(), qsizetype(raw.size())), seed);
}

} // namespace vido
