#pragma once

#include <QList>
#include <QString>

namespace vido::test {

// A movie spoilt one way, written once per process as an .mp4 file.
struct DamagedMovie {
    QString name;
    QString path;
};

// The bar-code movie truncated at ten points, with 1,000 bits flipped, its
// movie box renamed away, its media box or movie box declaring more than the
// file holds; a Matroska and a WAV file renamed .mp4; an empty file.
QList<DamagedMovie> damagedMovies();

} // namespace vido::test
