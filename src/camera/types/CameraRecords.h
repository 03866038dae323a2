#pragma once

#include "camera/types/VideoFramingAspect.h"
#include "model/types/CameraTypes.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// What the media engine reads of the camera and framing records, which the
// camera code owns and the document keeps as their JSON. Values that are
// missing or of the wrong kind read as the records' defaults.

struct CameraPart {
    QString filename;
    double at = 0;
    double offset = 0;
    double duration = 0;
};

struct CameraSceneValues {
    double time = 0;
    QString layout;
};

struct CameraPlacementValues {
    bool visible = false;
    double offset = 0;
    std::optional<QList<CameraPart>> parts;
    bool mirrored = false;
    QString background = QStringLiteral("original");
    QString layout = QStringLiteral("pictureInPicture");
    QString smartFraming; // empty when neither it nor the older `duckPointer` is set
    QList<CameraSceneValues> scenes;
    double trim = 0.8;
    double feather = 1.5;

    static CameraPlacementValues read(const CameraPlacement& placement);
    // The layout in force at `seconds`: that of the latest scene at or
    // before it, else the base layout.
    QString layoutAt(double seconds) const;
    // Sorted by `at`, ascending.
    static void sortParts(QList<CameraPart>& parts);
};

struct VideoFramingValues {
    VideoFramingAspect aspect = VideoFramingAspect::original;
    QString backdrop = QStringLiteral("black");
    double padding = 0;
    double corners = 0;
    double shadow = 0;
    QString device = QStringLiteral("none");
    bool hasImage = false;
    bool hasLogo = false;

    static VideoFramingValues read(const std::optional<VideoFraming>& framing);
    // Exactly `VideoFraming()`: nothing around the screen.
    bool isDefault() const;
};

} // namespace vido
