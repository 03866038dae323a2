#pragma once

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <optional>
// moc cannot parse the standard library's concepts that these bring.
#ifndef Q_MOC_RUN
#include "composition/MediaServices.h"
#include "model/EditingProject.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"
#include <stop_token>
#endif

namespace vido {

// The poster image and duration text of one movie, for a library tile or
// the export sheet. No cache: every request opens the movie anew. A failed
// request keeps what an earlier one published. Main thread; the decoding
// runs on the thread pool, several requests at once.
class RecordingThumbnail : public QObject {
    Q_OBJECT
public:
    struct Media {
        const media::MediaProber& prober;
        const media::FrameGrabber& grabber;
        // What draws a project's frame as edited (its framing, camera, captions).
        MediaServices services = {};
        static const Media& real();
        // The real prober and grabber, edited frames drawn through `services`.
        static Media edited(MediaServices services);
    };
    static constexpr QSize maximumSize{600, 338};

    explicit RecordingThumbnail(const Media& media = Media::real(), QObject* parent = nullptr);

    const std::optional<QImage>& image() const { return image_; }
    const std::optional<QString>& duration() const { return duration_; }

    // With a project the image shows it as edited, at `at` on its timeline.
    // A stop request is honoured before the duration and before the image
    // are published.
    QCoro::Task<> load(QString url, std::optional<EditingProject> project = std::nullopt,
                       std::optional<double> at = std::nullopt, std::stop_token stop = {});
    // The exact frame at `seconds`, fitted into maximumSize; none on any failure.
    static std::optional<QImage> makeImage(const QString& url, const std::optional<EditingProject>& project,
                                           double seconds, const Media& media, std::stop_token stop = {});

    // "m:ss" of whole seconds; none for a duration that is not a positive number.
    static std::optional<QString> durationText(double seconds);
    // A quarter in, at most 2 s, unless `at` is given; always inside 0…duration.
    static double imageTime(double duration, std::optional<double> at);

signals:
    void changed();

private:
    const Media media_;
    std::optional<QImage> image_;
    std::optional<QString> duration_;
};

} // namespace vido
