#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace vido {

class PlaybackProgressTrack;

// The seekable time bar: a click or drag seeks, hovering shows the time
// under the pointer above the bar, and assistive technology sees one
// adjustable element "Abspielposition" that steps by a second. It never
// moves its own position: the caller passes the new one back in.
class EditorScrubber : public QWidget {
    Q_OBJECT
public:
    using Seek = std::function<void(double seconds)>;
    // A time as the bar shows and reads it.
    using TimeText = std::function<QString(double seconds)>;

    // The fraction 0…1 under a pointer at x in a bar `width` wide: the
    // playhead's centre follows the pointer.
    static double pointerFraction(double x, double width);
    // Left edge of the hover label, kept inside the bar.
    static double hoverLabelX(double hover, double width);

    explicit EditorScrubber(TimeText timeText, QWidget* parent = nullptr);
    ~EditorScrubber() override;

    double duration() const { return duration_; }
    void setDuration(double seconds);
    double position() const { return position_; }
    void setPosition(double seconds);
    void setSeek(Seek seek) { seek_ = std::move(seek); }
    // Absent while the pointer is not over the bar.
    std::optional<double> hover() const { return hover_; }
    // The hover label's text, empty while none shows.
    QString hoverText() const;

    QString timeText(double seconds) const { return timeText_(seconds); }

    // Assistive technology's adjustments.
    void increment();
    void decrement();
    void seekTo(double seconds);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void syncTrack();
    void setHover(std::optional<double> hover);
    void placeHoverLabel();

    PlaybackProgressTrack* track_;
    // On the window above the bar: the label sits outside the bar's own rectangle.
    QPointer<QLabel> hoverLabel_;
    double duration_ = 0;
    double position_ = 0;
    std::optional<double> hover_;
    Seek seek_;
    TimeText timeText_;
};

} // namespace vido
