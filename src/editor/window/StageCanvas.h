#pragma once

#include <QWidget>
#include <optional>

namespace vido {

class PreviewPlayer;
class PreviewSurface;

// The video on the stage: the player's surface with 12-point corners and a
// hairline, named "Videovorschau" for assistive technology. Overlays are
// child widgets laid over the whole canvas; a double-click on the video
// itself (not on an overlay that takes clicks) is reported.
class StageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit StageCanvas(QWidget* parent = nullptr);

    // Attached again only for a different player.
    void setPlayer(PreviewPlayer* player);
    PreviewSurface* surface() const { return surface_; }
    // Sized to the canvas and kept above the surface and the hairline.
    void addOverlay(QWidget* overlay);

signals:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PreviewSurface* surface_;
    QWidget* frame_;
    PreviewPlayer* player_ = nullptr;
    // The event time of the last press on the video itself; a double-click
    // counts only when its first click was here too. Event times, not the
    // clock: a busy main thread may take the two clicks far apart.
    std::optional<quint64> pressedAt_;
};

} // namespace vido
