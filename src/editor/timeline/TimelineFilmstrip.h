#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// The video lane's row of pictures, drawn in 640-pixel tiles that are kept
// until the pictures or the size change. A new load starts only when the
// movie's path, its picture count or its file's size or modification time
// change; a new width or zoom redraws the pictures already there.
class TimelineFilmstrip : public QWidget {
    Q_OBJECT
public:
    explicit TimelineFilmstrip(QWidget* parent = nullptr);
    ~TimelineFilmstrip() override;

    // No movie shows an empty strip.
    void setMovie(const std::optional<QString>& movie, double duration);
    const std::vector<QImage>& frames() const { return frames_; }
    int cachedTiles() const { return int(tiles_.size()); }

signals:
    // A load finished and its pictures are shown.
    void framesLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct LoadKey {
        QString movie;
        int count = 0;
        qint64 size = 0;
        std::optional<qint64> modifiedSeconds;
        int modifiedNanoseconds = 0;
        bool operator==(const LoadKey&) const = default;
    };
    QCoro::Task<> load(QString movie, double duration, std::stop_token stop);
    // The pictures of tile `index`, in the tile's coordinates.
    void drawCells(QPainter& painter, int index) const;
    const QPixmap& tile(int index);

    std::optional<LoadKey> key_;
    std::stop_source loading_;
    std::vector<QImage> frames_;
    std::map<int, QPixmap> tiles_;
    bool resized_ = false;
};

} // namespace vido
