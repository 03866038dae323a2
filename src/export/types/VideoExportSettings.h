#pragma once

#include "speech/captions/types/CaptionFileKind.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <tuple>

namespace vido {

// The choices of one movie export. Not stored in the project.
struct VideoExportSettings {
    enum class Format { h264, hevc, proRes422, gif };
    enum class Quality { compact, high, maximum };
    enum class Codec { h264, hevc, proRes422 };
    enum class FileType { mpeg4, quickTimeMovie };

    Format format = Format::h264;
    std::optional<int> shortEdge;
    std::optional<int> fps;
    bool copyFile = false;
    Quality quality = Quality::high;
    std::optional<double> bitrateMbps;
    bool burnCaptions = true;
    QString captionLanguage = defaultCaptionLanguage();
    bool embedCaptionTracks = false;
    std::optional<CaptionFile> captionFile;

    static QString defaultCaptionLanguage() { return {}; }

    static QString fileExtension(Format format);
    static FileType fileType(Format format);
    static Codec codecType(Format format);
    static QString title(Quality quality);
    static double bitRateFactor(Quality quality);

    // Bits per second for a frame size and rate.
    int64_t averageBitRate(double width, double height, double fps) const;
    // The short edge handed to the aspect's render size.
    std::optional<int> effectiveShortEdge() const;
    // The frame rate asked for; one below 1 counts as unset.
    std::optional<int> effectiveFps() const;

    // The options the preview is drawn from.
    auto previewed() const { return std::tie(format, shortEdge, fps, burnCaptions, captionLanguage); }

    bool operator==(const VideoExportSettings&) const = default;
};

} // namespace vido
