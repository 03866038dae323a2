#include "recording/RecordingCodec.h"

namespace vido {

QString label(RecordingCodec codec)
{
    return codec == RecordingCodec::hevc ? QStringLiteral("HEVC") : QStringLiteral("H.264");
}

CaptureCodec captureCodec(RecordingCodec codec)
{
    return codec == RecordingCodec::hevc ? CaptureCodec::hevc : CaptureCodec::h264;
}

void apply(RecordingCodec codec, StreamConfiguration& configuration, CaptureService& capture)
{
    if (!capture.canEncode(captureCodec(codec), configuration.size))
        throw Error(QStringLiteral("Der Aufnahme-Codec %1 ist auf diesem Computer für MP4 nicht verfügbar. "
                                   "Wähle einen anderen Codec.")
                        .arg(label(codec)));
    configuration.codec = captureCodec(codec);
}

} // namespace vido
