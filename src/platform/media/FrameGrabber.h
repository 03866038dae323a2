#pragma once

#include "base/Image.h"

#include <QSize>
#include <QString>
#include <memory>
#include <stop_token>
#include <vector>

namespace vido::media {

// Still images of movies: thumbnails, filmstrips, placement stills, guide
// images, privacy scans. Throws the German read error.
class FrameGrabber {
public:
    struct Request {
        double seconds = 0;
        // A frame up to this much before `seconds` will do.
        double tolerance = 0;
        // Fitted inside this box, aspect kept, never enlarged; empty keeps the size.
        QSize maximumSize;
        // A frame up to this much after `seconds` will do as well.
        double toleranceAfter = 0;
    };

    virtual ~FrameGrabber() = default;
    // The latest frame at or before the time, upright and scaled.
    virtual Image image(const QString& path, const Request& request, std::stop_token stop = {}) const = 0;
    // The frames at ascending times from one decoder (all in the box of the
    // first request), each as `image` gives it; a null image where that
    // frame could not be read. Throws when the movie cannot be opened or
    // `stop` is requested.
    virtual std::vector<Image> images(const QString& path, const std::vector<Request>& requests,
                                      std::stop_token stop = {}) const = 0;

    // A frame with the time it shows.
    struct TimedImage {
        Image image;
        // The decoder's presentation time of the frame; the requested time
        // where the grabber does not tell.
        double seconds = 0;
    };

    // One movie's frames, one request at a time, as `image` gives them but
    // in the box given at opening.
    class Session {
    public:
        virtual ~Session() = default;
        virtual TimedImage image(const Request& request) = 0;
    };
    // This grabber's `image` for each request; FFmpeg's keeps one decoder
    // open. Throws as `image` does.
    virtual std::unique_ptr<Session> open(const QString& path, QSize maximumSize, std::stop_token stop = {}) const;
};

// Seeks to the key frame before the time and decodes forward.
class FFmpegFrameGrabber final : public FrameGrabber {
public:
    Image image(const QString& path, const Request& request, std::stop_token stop = {}) const override;
    std::vector<Image> images(const QString& path, const std::vector<Request>& requests,
                              std::stop_token stop = {}) const override;
    // Forward within a group of pictures, else a seek.
    std::unique_ptr<Session> open(const QString& path, QSize maximumSize, std::stop_token stop = {}) const override;
};

} // namespace vido::media
