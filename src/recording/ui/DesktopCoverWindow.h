#pragma once

#include "recording/DesktopCover.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace vido {

class CaptureService;

// Covers a display's desktop icons with its desktop picture while a take
// records it: a frameless window exactly over the display, kept below the
// normal windows and above the desktop's own, letting every click through.
class DesktopCoverWindow final : public DesktopCover {
public:
    // The colour shown when the desktop has no picture.
    static constexpr QRgb fallback = 0xFF1A1C26; // sRGB 0.10, 0.11, 0.15
    // The desktop picture of an area in root pixels; null when none.
    using Picture = std::function<QImage(QRect)>;

    explicit DesktopCoverWindow(CaptureService& capture, Picture picture = {});
    ~DesktopCoverWindow() override;

    void show(const QString& displayID) override;
    void hide() override;
    QSet<uint32_t> windowNumbers() const override;

    QWidget* window() const { return window_; }

private:
    CaptureService& capture_;
    Picture picture_;
    QPointer<QWidget> window_;
};

} // namespace vido
