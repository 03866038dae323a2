#pragma once

#include <optional>

namespace vido {

namespace json {
class Writer;
} // namespace json

// Where the click lies in a step image, as fractions of the image from its
// top left; an element also gives its size.
struct GuideHotspot {
    double x = 0;
    double y = 0;
    std::optional<double> width;
    std::optional<double> height;

    bool operator==(const GuideHotspot&) const = default;

    void toJson(json::Writer& writer) const;
};

} // namespace vido
