#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace vido {

// What saving a take found out, for the one status sentence the user reads afterwards.
struct TakeStatus {
    enum class Video { unchecked, missing, sized };

    std::optional<QString> interruptedMessage; // the capture stopped on its own
    bool soundRaised = false;
    std::optional<QString> levelingError;
    Video video = Video::unchecked; // unchecked: the movie's video could not be read
    QSizeF naturalSize; // of the first video track, when sized
    std::optional<QSize> pendingSize; // what the capture was set to
    uint64_t droppedFrames = 0; // the encoder fell behind and the capture left them out
    bool cameraMissing = false; // the camera was on but no camera part was kept
    bool saveFailed = false; // the project's metadata could not be stored

    QString text() const;
};

} // namespace vido
