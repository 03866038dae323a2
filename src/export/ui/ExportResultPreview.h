#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;
class QMovie;

namespace vido {

class BriskButton;
class EditorScrubber;
class MediaPlayer;
class PreviewSurface;

// The finished sheet's look at a written movie or GIF: a movie in our own
// player with its first frame as poster until the round play button starts
// it, then play/pause and the scrubber; a GIF still until the same button
// animates it. The sheet owns the player.
class ExportResultPreview : public QWidget {
    Q_OBJECT
public:
    // `player` is none for a GIF, which `gif` names.
    ExportResultPreview(MediaPlayer* player, const QString& gif, QWidget* parent = nullptr);
    ~ExportResultPreview() override;

    bool started() const { return started_; }
    void setPoster(const std::optional<QImage>& poster);
    // The play button's action.
    void start();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void syncControls();
    // The GIF's frame size fitted into the box.
    QSize gifSize() const;

    MediaPlayer* player_;
    bool started_ = false;
    int observer_ = 0;
    PreviewSurface* surface_ = nullptr;
    QLabel* gif_ = nullptr;
    QMovie* movie_ = nullptr;
    QImage gifStill_;
    QLabel* poster_ = nullptr;
    std::optional<QImage> posterImage_;
    QWidget* playButton_ = nullptr;
    QWidget* controls_ = nullptr;
    BriskButton* playPause_ = nullptr;
    EditorScrubber* scrubber_ = nullptr;
};

} // namespace vido
