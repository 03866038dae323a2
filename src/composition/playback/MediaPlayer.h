#pragma once

#include "composition/playback/PreviewPlayer.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <map>
#include <optional>
#include <set>

namespace vido {

class AudioOutput;
class SoundFeed;

// The preview's real player. Frames come from the item's composition on a
// render pool: after a seek the exact frame first, while playing the next
// frames ahead of the clock in parallel; a frame is shown when due, a late
// one is dropped. The clock is the sound being heard, or a steady clock at
// the rate when there is no sound server or no audio track.
class MediaPlayer final : public PreviewPlayer {
    Q_OBJECT
public:
    // `sound` false: never opens the sound server.
    explicit MediaPlayer(bool sound = true);
    ~MediaPlayer() override;

    std::shared_ptr<PlayerItem> currentItem() const override { return item_; }
    void replaceCurrentItem(std::shared_ptr<PlayerItem> item) override;
    float rate() const override { return rate_; }
    void setRate(float rate) override;
    double currentTime() const override;
    double madeTime() const override;
    void seek(double seconds, std::function<void(bool finished)> done = {}) override;
    bool canStep(int direction) const override;
    void step(int frames) override;
    int addPeriodicTimeObserver(double interval, TimeObserver observer) override;
    void removeTimeObserver(int token) override;
    QImage currentImage() const override { return image_; }

    // The surface's size in device pixels: frames are composed at it when
    // it is smaller than the composition's render size.
    void setSurfaceSize(QSize pixels);
    struct Statistics {
        int64_t shown = 0;
        int64_t dropped = 0;
    };
    Statistics statistics() const { return statistics_; }
    bool hasSound() const { return audio_ != nullptr; }

private:
    struct Media;

    void opened(const std::shared_ptr<Media>& media, PlayerItem* item);
    // An exact seek without finishing the waiting callbacks.
    void startSeek(double seconds);
    void startClock(bool waitForFrame);
    void stopClock();
    double frameSeconds() const;
    double duration() const;
    // The index of the item's last frame: the end shows it, never a frame past it.
    int64_t lastFrame() const;
    // The sound read anew through the item's current mix.
    void reopenSound();
    QSize composeSize() const;
    // The item's composition laid out for the size frames are composed at.
    std::shared_ptr<const VideoComposition> stageComposition();
    void render(int64_t key, double seconds);
    // Asks for the frames after `due`, up to the look-ahead or the last one.
    void requestAhead(int64_t due, int64_t last);
    // Frames composed, asked for or waiting before this are no longer wanted.
    void nextGeneration();
    void composeWaiting();
    void compose(int64_t key, double seconds);
    void frameReady(uint64_t generation, int64_t key, QImage image);
    void failed(uint64_t generation, const QString& reason);
    void prerolled();
    void tick();
    void finishSeeks(bool finished);
    void notifyObservers();

    std::shared_ptr<PlayerItem> item_;
    std::shared_ptr<Media> media_;
    std::unique_ptr<AudioOutput> audio_;
    QThreadPool pool_;
    QTimer ticker_;
    QElapsedTimer steady_;
    QElapsedTimer preroll_;
    bool prerolling_ = false;
    float rate_ = 0;
    double anchor_ = 0; // item seconds where the clock started (the steady one: or last changed rate)
    bool soundClock_ = false;
    std::shared_ptr<SoundFeed> feed_; // what the sound output plays, while it plays
    uint64_t generation_ = 0;
    // The generation as the render threads see it.
    std::shared_ptr<std::atomic<uint64_t>> currentGeneration_ = std::make_shared<std::atomic<uint64_t>>(0);
    std::optional<double> pendingSeek_; // waits for the item to open
    QList<std::function<void(bool)>> seekDone_;
    std::optional<int64_t> seekKey_; // the exact frame a seek waits for
    std::map<int64_t, QImage> ready_;
    std::set<int64_t> requested_;
    std::map<int64_t, double> waiting_; // requested, not yet being composed
    int running_ = 0;                   // frames being composed, of any generation
    int64_t shownKey_ = -1;
    QImage image_;
    QSize surface_;
    struct StageComposition {
        std::shared_ptr<const VideoComposition> from;
        QSize size;
        std::shared_ptr<const VideoComposition> composition;
    };
    StageComposition stage_;
    Statistics statistics_;
    std::map<int, TimeObserver> observers_;
    int nextObserver_ = 1;
    double observerInterval_ = 1.0 / 60;
    QElapsedTimer sinceNotified_;
};

} // namespace vido
