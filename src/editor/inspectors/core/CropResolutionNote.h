#pragma once

#include <QString>
#include <optional>

namespace vido {

class CropFacet;

// What the crop inspector says about the output's sharpness: the crop's size
// at the largest enabled zoom, and whether crop and zoom get upscaled for the
// output the stage previews (variant included).
struct CropResolutionNote {
    long long width = 0;
    long long height = 0;
    bool upscaled = false;

    // "Effektive Auflösung bei maximalem Zoom: W × H px".
    QString text() const;
    // The warning line, shown only when `upscaled`.
    static QString upscaleWarning();
};

CropResolutionNote cropResolutionNote(const CropFacet& session);

} // namespace vido
