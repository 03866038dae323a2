#pragma once

#include "composition/playback/PlaybackFakes.h"
#include "editor/session/EditorSession.h"
#include "store/FakeAutosaveClock.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPromise>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <functional>
#include <memory>

namespace vido::test {

// Runs the event loop until `done` holds or `limitMs` (ten seconds) have passed.
template <class Done> bool spinUntil(Done done, qint64 limitMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

// The preview player as the session calls it: records what it was asked.
// `prepare` answers at once unless `hold` is set, then when `release` is called.
struct FakePlayback final : SessionPlayback {
    QList<bool> refreshes;
    QList<QList<EditingProject::TempoTransition>> transitions;
    int prepares = 0;
    int applies = 0;
    int pauses = 0;
    QList<bool> toggles;
    QList<double> seeks;
    QList<float> shuttles;
    QList<int> steps;
    QList<std::pair<double, double>> rangePreviews;
    int observerStarts = 0;
    int observerStops = 0;
    QList<Placement> placementsBegun;
    int placementEnds = 0;
    int maskCacheClears = 0;
    std::optional<QString> appliedMusic;
    std::optional<QString> musicWarning;
    std::optional<QString> cameraWarning;
    bool cameraFootage = false;
    std::optional<QString> failure;
    bool hold = false;
    std::function<void()> release;

    FakePlayer preview;

    PreviewPlayer& player() override { return preview; }
    void setTransitions(const QList<EditingProject::TempoTransition>& list) override { transitions.append(list); }
    QCoro::Task<Prepared> prepare(QString, EditingProject, std::optional<media::MediaInfo>) override
    {
        ++prepares;
        if (hold) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            release = [gate] { gate->finish(); };
            auto waiting = gate->future();
            co_await waiting;
        }
        if (failure)
            throw Error(*failure);
        Prepared prepared;
        prepared.musicWarning = musicWarning;
        prepared.cameraWarning = cameraWarning;
        prepared.cameraAvailable = cameraFootage;
        co_return prepared;
    }
    void apply(const Prepared&, const std::optional<QString>& music) override
    {
        ++applies;
        appliedMusic = music;
    }
    void scheduleRefresh(bool audioChanged) override { refreshes.append(audioChanged); }
    void togglePlayback(bool waitForRefresh) override { toggles.append(waitForRefresh); }
    void pause() override { ++pauses; }
    void seek(double seconds) override { seeks.append(seconds); }
    void startTimeObserver() override { ++observerStarts; }
    void stopTimeObserver() override { ++observerStops; }
    void shuttle(float direction) override { shuttles.append(direction); }
    void step(int frames) override { steps.append(frames); }
    void previewRange(double start, double end) override { rangePreviews.append({start, end}); }
    void previewSilence(double, double) override {}
    void previewFinding(double, double) override {}
    void stopRangePreview() override {}
    void beginPlacement(const Placement& placement) override { placementsBegun.append(placement); }
    void endPlacement() override { ++placementEnds; }
    QCoro::Task<> clearCameraMaskCache() override
    {
        ++maskCacheClears;
        co_return;
    }
};

// A session with a fake player and a clock that moves only when told; saves
// go to disk through the store's own writer.
struct SessionRig {
    FakeAutosaveClock clock;
    FakePlayback* player = nullptr;
    std::unique_ptr<EditorSession> session;

    explicit SessionRig(EditorSessionServices services = {})
    {
        services.clock = &clock;
        services.player = [this](PlaybackHost&) {
            auto made = std::make_unique<FakePlayback>();
            player = made.get();
            return made;
        };
        session = std::make_unique<EditorSession>(std::move(services));
        session->refreshPreview(); // makes the player
        player->refreshes.clear();
    }

    EditorSession& operator*() { return *session; }
    EditorSession* operator->() { return session.get(); }
};

} // namespace vido::test
