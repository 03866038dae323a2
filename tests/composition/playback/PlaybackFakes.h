#pragma once

#include "composition/CameraOutputs.h"
#include "composition/PlaybackHost.h"
#include "composition/playback/EditorPlayback.h"
#include "composition/playback/PreviewPlayer.h"

#include <QCoroTask>
#include <coroutine>
#include <map>

namespace vido::test {

// The session's state as plain members; it shows the camera's outputs itself.
struct FakeHost : PlaybackHost, CameraOutputs {
    EditingProject document;
    std::optional<EditingProject> variant; // the document when none
    VideoExportSettings settings;
    std::optional<QString> movie;
    double length = 10;
    double playhead = 0;
    QList<double> positions;
    bool isPlaying = false;
    QString notice;
    QString statusLine;
    bool isBusy = false;
    std::optional<Placement> placing;
    int selectionClears = 0;
    std::optional<SourceCrop> cropDraft;
    bool cropPresetFree = false;
    bool camera = false;
    std::optional<double> maskProgress;
    std::optional<double> renderProgress;
    QList<std::optional<double>> renderProgressWrites;
    bool bypass = false;
    std::optional<QString> solo;
    bool aspect = false;
    bool gesture = false;
    std::optional<QSize> pixels;
    int pixelWrites = 0;
    int timelineWrites = 0;
    QList<SmartCameraPath::Marker> avoidanceMarkers;
    std::optional<double> outPoint;
    QList<std::pair<double, double>> silentSpans;

    EditingProject project() const override { return document; }
    EditingProject variantProject() const override { return variant.value_or(document); }
    VideoExportSettings variantExportSettings() const override { return settings; }
    std::optional<QString> url() const override { return movie; }
    double duration() const override { return length; }
    double position() const override { return playhead; }
    void setPosition(double seconds) override
    {
        playhead = seconds;
        positions.append(seconds);
    }
    bool playing() const override { return isPlaying; }
    void setPlaying(bool value) override { isPlaying = value; }
    void setPlaybackNotice(const QString& text) override { notice = text; }
    void setStatus(const QString& text) override { statusLine = text; }
    bool busy() const override { return isBusy; }
    std::optional<Placement> placement() const override { return placing; }
    void setPlacement(const std::optional<Placement>& value) override { placing = value; }
    void clearPlacementSelection() override { ++selectionClears; }
    void setCropDraft(const SourceCrop& crop) override { cropDraft = crop; }
    void setCropPresetFree() override { cropPresetFree = true; }
    bool cameraAvailable() const override { return camera; }
    CameraOutputs* cameraOutputs() override { return this; }
    bool hasCameraFootage() const override { return camera; }
    void showCameraFootage(bool value) override { camera = value; }
    std::optional<double> shownMaskProgress() const override { return maskProgress; }
    void showMaskProgress(std::optional<double> value) override { maskProgress = value; }
    std::optional<double> audioRenderProgress() const override { return renderProgress; }
    void setAudioRenderProgress(std::optional<double> value) override
    {
        renderProgress = value;
        renderProgressWrites.append(value);
    }
    bool audioBypass() const override { return bypass; }
    std::optional<QString> audioSolo() const override { return solo; }
    int audioTrackCount() const override { return 1; }
    bool exportAspectActive() const override { return aspect; }
    bool effectGestureActive() const override { return gesture; }
    std::optional<QSize> previewPixels() const override { return pixels; }
    void setPreviewPixels(std::optional<QSize> size) override
    {
        pixels = size;
        ++pixelWrites;
    }
    void showPreviewTimeline(std::shared_ptr<const CameraTimeline>, QList<SmartCameraPath::Marker> markers) override
    {
        ++timelineWrites;
        avoidanceMarkers = std::move(markers);
    }
    double effectiveOutPoint() const override { return std::min(outPoint.value_or(length), length); }
    double minimumSpan() const override { return std::min(length, 1.0 / 30); }
    bool isSilence(double start, double end) const override { return silentSpans.contains({start, end}); }
};

// A player driven by hand: seeks finish when the test says so, ticks come
// when the test sends them.
class FakePlayer : public PreviewPlayer {
public:
    std::shared_ptr<PlayerItem> item;
    float playRate = 0;
    double time = 0;
    bool reverse = false;
    bool stepping = true;
    QList<double> seeks;
    QList<std::function<void(bool)>> pendingSeeks;
    QList<int> steps;
    QList<float> rates;
    int replacements = 0;
    std::map<int, TimeObserver> observers;

    std::shared_ptr<PlayerItem> currentItem() const override { return item; }
    void replaceCurrentItem(std::shared_ptr<PlayerItem> next) override
    {
        item = std::move(next);
        ++replacements;
        emit currentItemChanged();
    }
    float rate() const override { return playRate; }
    void setRate(float rate) override
    {
        playRate = rate;
        rates.append(rate);
    }
    double currentTime() const override { return time; }
    void seek(double seconds, std::function<void(bool)> done) override
    {
        seeks.append(seconds);
        time = seconds;
        if (done)
            pendingSeeks.append(std::move(done));
    }
    // Finishes every waiting seek.
    void finishSeeks(bool finished = true)
    {
        for (const auto& done : std::exchange(pendingSeeks, {}))
            done(finished);
    }
    bool canPlayReverse() const override { return reverse; }
    bool canStep(int) const override { return stepping; }
    void step(int frames) override { steps.append(frames); }
    int addPeriodicTimeObserver(double, TimeObserver observer) override
    {
        const int token = int(observers.size()) + 1;
        observers[token] = std::move(observer);
        return token;
    }
    void removeTimeObserver(int token) override { observers.erase(token); }
    void tick(double t)
    {
        time = t;
        for (const auto& [token, observer] : std::map(observers))
            observer(t);
    }
};

// Sleeps that end when the test moves the clock on.
class FakeClock {
public:
    EditorPlayback::Sleep sleep()
    {
        return [this](std::chrono::milliseconds delay) -> QCoro::Task<> { co_await Awaiter{this, now_ + delay}; };
    }
    // Moves to `at` (since start) and wakes every sleep due by then.
    void advanceTo(std::chrono::milliseconds at)
    {
        now_ = at;
        while (!sleepers_.empty() && sleepers_.begin()->first <= now_) {
            const auto handle = sleepers_.begin()->second;
            sleepers_.erase(sleepers_.begin());
            handle.resume();
        }
    }
    std::chrono::milliseconds now() const { return now_; }

private:
    struct Awaiter {
        FakeClock* clock;
        std::chrono::milliseconds due;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> handle) { clock->sleepers_.emplace(due, handle); }
        void await_resume() const { }
    };
    std::chrono::milliseconds now_{0};
    std::multimap<std::chrono::milliseconds, std::coroutine_handle<>> sleepers_;
};

} // namespace vido::test
