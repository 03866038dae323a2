#include "audio/engine/mix/AudioLeveling.h"

#include "base/Cancelled.h"
#include "base/Uuid.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/AudioRewriter.h"
#include "platform/media/MediaProber.h"
#include "platform/media/NativeAudioDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace vido::AudioLeveling {

namespace {

constexpr float silenceFloor = 0.003f;
constexpr float targetPeak = 0.708f;
constexpr float largestGain = 3.98f;
constexpr float smallestGain = 1.01f;

// The largest sample of every audio track, decoded at its own rate.
float largestPeak(const QString& movie, int tracks, const std::stop_token& stop)
{
    float peak = 0;
    media::NativeAudioDecoder::Block block;
    for (int t = 0; t < tracks; ++t) {
        auto decoder = media::openNativeAudioDecoder(movie, t, stop);
        if (!decoder)
            continue;
        while (decoder->next(block)) {
            throwIfStopped(stop);
            for (const auto& channel : block.channels)
                for (int i = 0; i < block.frames; ++i)
                    peak = std::max(peak, std::abs(channel[size_t(i)]));
        }
    }
    return peak;
}

} // namespace

Failure::Failure(QString message)
    : Error(std::move(message))
{
}

Failure Failure::exportUnavailable()
{
    return Failure(QCoreApplication::translate("AudioLeveling", "Das Video- oder Audioformat konnte nicht verarbeitet werden."));
}

std::optional<float> gain(float peak)
{
    if (!(peak >= silenceFloor))
        return std::nullopt;
    const float g = targetPeak / peak;
    if (g >= largestGain)
        return largestGain;
    if (g <= smallestGain)
        return std::nullopt;
    return g;
}

bool level(const QString& movie, std::stop_token stop)
{
    const media::MediaInfo info = media::FFmpegProber().probe(movie, stop);
    const int tracks = info.count(media::TrackKind::audio);
    if (tracks == 0)
        return false;
    const std::optional<float> raise = gain(largestPeak(movie, tracks, stop));
    if (!raise)
        return false;

    const QFileInfo file(movie);
    const QString folder = file.absolutePath() + QStringLiteral("/.BRISKTALLOW-") + Uuid::create().toString().toUpper();
    if (!QDir().mkdir(folder))
        throwIfFailed(errno ? errno : EIO, "mkdir", folder);
    try {
        const QString written = folder + QStringLiteral("/recording.mp4");
        media::rewriteAudio(movie, written, *raise, [] { return Error(Failure::exportUnavailable()); }, stop);
        throwIfStopped(stop);
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(file.absoluteFilePath()).constData()) != 0)
            throwIfFailed(errno ? errno : EIO, "rename", movie);
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    QDir(folder).removeRecursively();
    return true;
}

} // namespace vido::AudioLeveling
