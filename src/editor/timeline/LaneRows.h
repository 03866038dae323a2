#pragma once

#include "editor/timeline/LaneDrawings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace vido {

// The rounded, translucent fill every row stands on.
void paintLaneBackground(QPainter& painter, const QRectF& rect);

// A row drawn in tiles of TimelineMetrics::tileWidth, kept until what it draws changes, so that
// scrolling and the moving playhead repaint from pictures. The first paint at a new size (a
// zoom step) draws only what is exposed: tiles pay off once the size holds. While stretching,
// a new size shows that last exposed picture stretched to it; the row draws afresh once
// stretching ends.
class TiledRow : public QWidget {
public:
    using QWidget::QWidget;
    int cachedTiles() const { return int(tiles_.size()); }
    void setStretching(bool stretching);
    // What shows is a stretched picture.
    bool stretched() const { return stretched_; }
    // Milliseconds since the picture that stretches was drawn; none before it is.
    std::optional<qint64> pictureAge() const;

protected:
    // Everything the drawing depends on besides the size.
    void setDrawingKey(QByteArray key);
    // Draws the row's part within `tile`, in row coordinates.
    virtual void drawTile(QPainter& painter, const QRect& tile) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintStretched(QPainter& painter, const QRect& exposed);
    void drawDirect(QPainter& painter, const QRect& area) const;

    QByteArray key_;
    QSize keySize_;
    QHash<int, QPixmap> tiles_;
    // The last first paint at a size: its area at the width it was drawn at, and when.
    QPixmap picture_;
    QRect pictureArea_;
    int pictureWidth_ = 0;
    QElapsedTimer pictureAge_;
    bool stretching_ = false;
    bool stretched_ = false;
};

// The export range, speed labels and split points laid over the filmstrip.
class VideoMarksRow : public TiledRow {
public:
    explicit VideoMarksRow(QWidget* parent = nullptr);
    void setMarks(QList<LaneDrawings::Band> exportBands, QList<LaneDrawings::Label> speedLabels, QList<double> splitMarks);

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;

private:
    QList<LaneDrawings::Band> exportBands_;
    QList<LaneDrawings::Label> speedLabels_;
    QList<double> splitMarks_;
};

// The waveform of the audio overview's peaks with the silences; a press or drag seeks.
class AudioRow : public TiledRow {
public:
    AudioRow(std::function<void(double fraction)> seek, QWidget* parent = nullptr);
    // Columns are worked out again only when the peaks or the width change.
    void setSound(const QList<float>& peaks, const QList<AudioOverview::Pause>& silences, double duration);

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void rebuild();

    std::function<void(double)> seek_;
    QList<float> peaks_;
    QList<AudioOverview::Pause> silences_;
    double duration_ = 0;
    QList<LaneDrawings::WaveColumn> columns_;
    QList<LaneDrawings::Band> pauses_;
    QSize builtFor_;
};

// The music bed's title across the whole row.
class MusicRow : public TiledRow {
public:
    explicit MusicRow(QWidget* parent = nullptr);
    void setTitle(std::optional<QString> title);

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;

private:
    std::optional<QString> title_;
};

// The zoom row's ground; a click hands its x to `tapped`, assistive
// technology's increase and decrease hand +1 and -1 to `stepped`.
class ZoomRow : public TiledRow {
public:
    ZoomRow(std::function<void(double x)> tapped, std::function<void(int step)> stepped, QWidget* parent = nullptr);
    // Its interface, adjustable by increase and decrease; installed before any row is made.
    static void installAccessibility();
    void step(int step) { stepped_(step); }

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(double)> tapped_;
    std::function<void(int)> stepped_;
};

} // namespace vido
