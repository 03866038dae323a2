#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace vido {

// One audio file to export: the master mix or one track, as WAV or AAC.
struct AudioFileExport {
    enum class Format { wav16, wav24, aac };

    Format format = Format::wav24;
    int rate = 48000;
    // kbit/s, AAC only.
    int bitrate = 256;
    // The track key in the project's audio edits; none: the master mix.
    std::optional<QString> stem;
    bool effects = true;
    bool normalize = true;
    // Seconds from the start of the rendered range; none: all of it.
    std::optional<std::pair<double, double>> outputSelection;
    QString title;

    static QString fileExtension(Format format) { return format == Format::aac ? "m4a" : "wav"; }

    bool operator==(const AudioFileExport&) const = default;
};

} // namespace vido
