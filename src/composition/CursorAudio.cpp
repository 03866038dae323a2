#include "composition/CursorAudio.h"

#include "base/Cancelled.h"
#include "base/Uuid.h"
#include "composition/EditorError.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/media/MovieEncoder.h"
#include "platform/media/SoundFile.h"
#include "render/effects/ClickTrackMix.h"

#include <QFile>
#include <cerrno>
#include <cmath>
#include <limits>

namespace vido::CursorAudio {

namespace {

[[noreturn]] void unsupported()
{
    throw EditorError(EditorError::Kind::unsupportedExport);
}

QString soundName(PointerStyle::ClickSound sound)
{
    const std::string_view raw = rawValue(sound);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

} // namespace

File::File(QString url)
    : url_(std::move(url))
{
}

File::~File()
{
    QFile::remove(url_); // a file that cannot be removed is left behind
}

std::optional<QString> soundURL(PointerStyle::ClickSound sound)
{
    const QString url = QStringLiteral(":/Sounds/%1.caf").arg(soundName(sound));
    return QFile::exists(url) ? std::optional(url) : std::nullopt;
}

std::shared_ptr<const File> renderClickTrack(PointerStyle::ClickSound sound, const PointerStyle& style,
                                             const QList<RecordedClick>& clicks, const CursorTiming& timing,
                                             double frameDuration, std::stop_token stop, const SoundLookup& lookup)
{
    QList<OutputClick::Hit> hits = ClickTrackMix::audibleHits(style, clicks, timing, frameDuration);
    if (hits.isEmpty())
        return nullptr;
    const std::optional<QString> url = lookup(sound);
    if (!url)
        throw FileSystemError(ENOENT, QStringLiteral("open"), soundName(sound) + ".caf");
    media::SoundSamples samples = media::readSound(*url);
    if (samples.firstChannel.size() > size_t(std::numeric_limits<uint32_t>::max()))
        unsupported();
    if (std::abs(samples.sampleRate - sampleRate) > 0.01 || !samples.floatSamples || samples.firstChannel.size() <= 1)
        unsupported();

    const QString path =
        RuntimeFolder::temporaryFolder() + QStringLiteral("/clicks-%1.caf").arg(Uuid::create().toString());
    auto file = std::make_shared<const File>(path);
    media::OutputFormat format;
    format.container = QStringLiteral("caf");
    format.audio = media::AudioStreamFormat{media::AudioCodec::pcmFloat, sampleRate, 1, 0};
    media::MovieEncoder writer(path, format, stop);

    const int64_t frames = ClickTrackMix::frameCount(timing.duration());
    ClickTrackMix::Mixer mixer(std::move(samples.firstChannel), std::move(hits), ClickTrackMix::baseGain(style));
    std::vector<float> block(ClickTrackMix::blockFrames);
    for (int64_t first = 0; first < frames; first += ClickTrackMix::blockFrames) {
        throwIfStopped(stop);
        const auto length = size_t(std::min<int64_t>(frames - first, ClickTrackMix::blockFrames));
        mixer.render(first, std::span(block.data(), length));
        writer.writeAudio(block.data(), int64_t(length));
    }
    writer.finish();
    return file;
}

InsertedTrack insertClickTrack(const File& file, Composition composition, MediaTime at,
                               const media::MediaProber& prober, std::stop_token stop)
{
    const media::MediaInfo info = prober.probe(file.url(), stop);
    const std::optional<media::TrackInfo> track = info.track(media::TrackKind::audio);
    if (!track)
        unsupported();
    const MediaTime duration = composition.duration();
    const int id = composition.addTrack(media::TrackKind::audio);
    const MediaTime length = std::min(MediaTime::fromSeconds(track->duration), duration - at);
    if (length > MediaTime::zero()) {
        const MediaTimeRange source{MediaTime::fromSeconds(track->start), length};
        composition.insert(id, {file.url(), 0, source, at, length});
    }
    return {std::move(composition), id};
}

} // namespace vido::CursorAudio
