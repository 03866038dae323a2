#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace vido {

class PreviewPlayer;
class MediaPlayer;

// Shows the player's current frame aspect-fit with black letterbox bars.
// Tells a real player its device-pixel size so it composes no larger.
class PreviewSurface : public QWidget {
    Q_OBJECT
public:
    explicit PreviewSurface(QWidget* parent = nullptr);

    void setPlayer(PreviewPlayer* player);
    // Where the frame is drawn, in widget coordinates.
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reportSize();
    // Repaints the rows in which the new frame differs: a still whose
    // annotation moves sends a band to the screen, not the whole picture.
    void frameChanged();

    QPointer<PreviewPlayer> player_;
    QImage previous_; // the frame last asked to be painted
};

} // namespace vido
