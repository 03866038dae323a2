#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/media/FrameGrabber.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <stop_token>
#include <vector>

// The filmstrip's pictures: one per started second of the movie, at most 48,
// kept as JPEG files in the folder ".timeline-v1" of the movie's package so
// that a project opens again without decoding.
namespace vido::TimelineThumbnails {

inline constexpr char folderName[] = ".timeline-v1";
inline constexpr int maximumCount = 48;
inline constexpr QSize maximumSize{190, 107};

struct Services {
    const media::FrameGrabber& grabber;
    FileSystem& fs;
    static const Services& real();
};

// When each picture is taken: (i + 0.5) × duration / count; none for a
// duration that is not a finite number above 0.
std::vector<double> frameTimes(double duration);

// The cache's key folder for a movie of `size` bytes last modified at the
// given time with `count` pictures: "<size>-<seconds>-<count>", the seconds
// in their shortest form that reads back the same, with ".0" when whole.
QString keyFolderName(qint64 size, qint64 modifiedSeconds, int modifiedNanoseconds, int count);

// The pictures of the movie, from the cache where it holds them, else
// decoded (and then cached); a picture that cannot be decoded repeats the
// one before it, or is left out at the start. None at all once `stop` is
// requested. Never throws.
std::vector<QImage> frames(const QString& movie, double duration, std::stop_token stop,
                           const Services& services = Services::real());

} // namespace vido::TimelineThumbnails
