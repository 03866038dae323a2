#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace vido {

// One pixel format a camera offers, with its frame sizes and the rates
// (frames per second) each size reaches.
struct CameraFormat {
    QString inputFormat; // FFmpeg's name, e.g. "yuyv422" or "mjpeg"
    bool compressed = false;
    struct Size {
        QSize size;
        QList<double> rates;
        friend bool operator==(const Size&, const Size&) = default;
    };
    QList<Size> sizes;
    friend bool operator==(const CameraFormat&, const CameraFormat&) = default;
};

struct CameraMode {
    QString inputFormat;
    QSize size;
    int framesPerSecond = 30;
    friend bool operator==(const CameraMode&, const CameraMode&) = default;
};

// The high preset: the largest size up to 1920 × 1080 that reaches 30 fps,
// raw before compressed at equal size. Without such a size, the largest one
// within the bounds at its best rate (else the smallest size offered). None
// when nothing is offered.
std::optional<CameraMode> chooseCameraMode(const QList<CameraFormat>& formats);

// What the video node offers, asked of the driver; empty when it cannot say.
// Pixel formats FFmpeg's input cannot name are left out.
QList<CameraFormat> cameraFormats(const QString& node);

} // namespace vido
