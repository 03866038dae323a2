#pragma once

#include <QWidget>

namespace vido {

// A thin progress track with an optional square playhead; it only draws.
class PlaybackProgressTrack : public QWidget {
    Q_OBJECT
public:
    // The playhead's side, also the track's height.
    static constexpr double playheadSize = 14;

    struct Layout {
        double playheadX = 0; // left edge of the playhead
        double playedWidth = 0; // the accent part, ending under the playhead's centre
    };
    // Fractions below 0 or not a number count as 0, above 1 as 1.
    static Layout layout(double fraction, double width);

    explicit PlaybackProgressTrack(QWidget* parent = nullptr);

    double fraction() const { return fraction_; }
    void setFraction(double fraction);
    bool showPlayhead() const { return showPlayhead_; }
    void setShowPlayhead(bool show);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    bool showPlayhead_ = false;
};

} // namespace vido
