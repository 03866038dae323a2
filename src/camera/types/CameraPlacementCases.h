#pragma once

#include "model/types/EnumCoding.h"

namespace vido {

// The nine places of the camera picture, top left to bottom right.
enum class CameraAnchor { topLeft, topCenter, topRight, centerLeft, center, centerRight, bottomLeft, bottomCenter, bottomRight };

// How the camera picture shares the frame with the screen.
enum class CameraLayout { pictureInPicture, split, full, cutout };

template <> struct EnumStrings<CameraAnchor> {
    static constexpr std::array<EnumCase<CameraAnchor>, 9> cases{{
        {CameraAnchor::topLeft, "topLeft"},
        {CameraAnchor::topCenter, "topCenter"},
        {CameraAnchor::topRight, "topRight"},
        {CameraAnchor::centerLeft, "centerLeft"},
        {CameraAnchor::center, "center"},
        {CameraAnchor::centerRight, "centerRight"},
        {CameraAnchor::bottomLeft, "bottomLeft"},
        {CameraAnchor::bottomCenter, "bottomCenter"},
        {CameraAnchor::bottomRight, "bottomRight"},
    }};
};

template <> struct EnumStrings<CameraLayout> {
    static constexpr std::array<EnumCase<CameraLayout>, 4> cases{{
        {CameraLayout::pictureInPicture, "pictureInPicture"},
        {CameraLayout::split, "split"},
        {CameraLayout::full, "full"},
        {CameraLayout::cutout, "cutout"},
    }};
};

} // namespace vido
