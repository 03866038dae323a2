#include "store/RecordingThumbnail.h"

#include "base/Background.h"
#include "composition/EditorVideo.h"
#include "composition/VideoReader.h"
#include "platform/media/FrameConverter.h"
#include "render/raster/QImageConversion.h"

#include <QCoroFuture>
#include <QPointer>
#include <cmath>

namespace vido {

namespace {

Image fitted(Image image)
{
    const QSize size = image.rect().size();
    const QSize box = RecordingThumbnail::maximumSize;
    if (size.width() <= box.width() && size.height() <= box.height())
        return image;
    return media::scaled(image, size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
}

Image editedFrame(const QString& url, const EditingProject& project, double seconds,
                  const RecordingThumbnail::Media& media, std::stop_token stop)
{
    const MediaAsset asset = EditorVideo::makeSourceComposition(url, project, media.prober, stop);
    const MediaTimeRange range = MediaTimeRange::between(MediaTime::zero(), asset.duration());
    const VideoReader reader(
        EditorVideo::makeRenderPlan(asset, project, range, {}, {.alwaysCompose = true, .services = media.services},
                                    stop),
        stop);
    return fitted(reader.frameAt(MediaTime::fromSeconds(seconds, 60000)).rgba.clone());
}

} // namespace

const RecordingThumbnail::Media& RecordingThumbnail::Media::real()
{
    static const media::FFmpegProber prober;
    static const media::FFmpegFrameGrabber grabber;
    static const Media media{prober, grabber};
    return media;
}

RecordingThumbnail::Media RecordingThumbnail::Media::edited(MediaServices services)
{
    const Media& real = Media::real();
    return {real.prober, real.grabber, std::move(services)};
}

RecordingThumbnail::RecordingThumbnail(const Media& media, QObject* parent)
    : QObject(parent)
    , media_(media)
{
}

std::optional<QString> RecordingThumbnail::durationText(double seconds)
{
    // Beyond 2^62 s the whole seconds no longer fit a 64-bit integer.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds >= 0x1p62)
        return std::nullopt;
    const auto whole = static_cast<long long>(seconds);
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

double RecordingThumbnail::imageTime(double duration, std::optional<double> at)
{
    double t = at ? *at : std::min(duration * 0.25, 2.0);
    t = t < duration ? t : duration;
    return t >= 0 ? t : 0;
}

std::optional<QImage> RecordingThumbnail::makeImage(const QString& url, const std::optional<EditingProject>& project,
                                                    double seconds, const Media& media, std::stop_token stop)
{
    try {
        const Image frame = project ? editedFrame(url, *project, seconds, media, stop)
                                    : media.grabber.image(url, {seconds, 0, maximumSize}, stop);
        return toQImage(frame.view());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<> RecordingThumbnail::load(QString url, std::optional<EditingProject> project, std::optional<double> at,
                                       std::stop_token stop)
{
    const QPointer<RecordingThumbnail> self(this);
    // Copied: the work may outlast this object.
    const Media media = media_;
    // The work and tasks are named: GCC 12 destroys temporaries of a
    // co_await expression twice, and the lambdas hold strings.
    const auto probe = [media, url, stop] {
        try {
            return media.prober.probe(url, stop).duration;
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    auto probing = inBackground(probe);
    const double seconds = co_await probing;
    const std::optional<QString> text = durationText(seconds);
    if (!self || !text || stop.stop_requested())
        co_return;
    duration_ = text;
    emit changed();

    const double t = imageTime(seconds, at);
    const auto make = [media, url, project = std::move(project), t, stop] {
        return makeImage(url, project, t, media, stop);
    };
    auto making = inBackground(make);
    const std::optional<QImage> image = co_await making;
    if (!self || !image || stop.stop_requested())
        co_return;
    image_ = image;
    emit changed();
}

} // namespace vido

#include "moc_RecordingThumbnail.cpp"
