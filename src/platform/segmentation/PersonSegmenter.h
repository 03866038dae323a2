#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace vido {

// How carefully the person is found: `balanced` runs a small landscape
// model, `detailed` a square one with more pixels.
enum class SegmentationLevel { balanced, detailed };

// A person mask: one byte a pixel, rows top down, 0 the room, 255 the person.
struct PersonMaskRaster {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

// Finds the person in consecutive camera pictures. Uncertain pixels lean on
// the previous picture, so the mask does not flicker; `restart` forgets it
// (after a gap). One thread at a time.
class PersonSegmenter {
public:
    virtual ~PersonSegmenter() = default;
    // Throws the German error when the model cannot run.
    virtual PersonMaskRaster segment(const Image& picture) = 0;
    virtual void restart() = 0;
};

using PersonSegmenterFactory = std::function<std::unique_ptr<PersonSegmenter>(SegmentationLevel)>;

// The built-in models on OpenCV's dnn. Throws the German error when this
// build has no model ("Personenerkennung ist in dieser Ausgabe nicht verfügbar.").
std::unique_ptr<PersonSegmenter> openPersonSegmenter(SegmentationLevel level);

// Whether this build carries the models.
bool personSegmentationAvailable();

} // namespace vido
