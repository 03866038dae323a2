#pragma once

#include "model/types/EnumCoding.h"
#include "platform/capture/CaptureService.h"

#include <QString>

namespace vido {

// The video codec of a segment's MP4 file.
enum class RecordingCodec { hevc, h264 };

template <> struct EnumStrings<RecordingCodec> {
    static constexpr std::array<EnumCase<RecordingCodec>, 2> cases{{
        {RecordingCodec::hevc, "hevc"},
        {RecordingCodec::h264, "h264"},
    }};
};

QString label(RecordingCodec codec);
CaptureCodec captureCodec(RecordingCodec codec);

// Puts the codec onto the stream configuration when this computer can write
// it into MP4 at the configuration's size; otherwise throws an Error naming
// the codec, and the configuration keeps its codec.
void apply(RecordingCodec codec, StreamConfiguration& configuration, CaptureService& capture);

} // namespace vido
