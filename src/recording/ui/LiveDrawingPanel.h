#pragma once

#include "recording/LiveDrawing.h"

#include <QPointer>
#include <QWindow>

#include <functional>

namespace vido {

class DrawingSurface;
class Recorder;
class SettingsStore;

// The live drawing of a take: the hot key opens the drawing layer over the
// captured area and, pressed again, closes it. Finished strokes go to the
// recorder's live annotations while it still records.
class LiveDrawingPanel final : public LiveDrawing {
public:
    // CLOCK_MONOTONIC seconds, the clock of the capture's start time.
    using Uptime = std::function<double()>;

    LiveDrawingPanel(SettingsStore& settings, int64_t ownPid, Uptime uptime = {});
    ~LiveDrawingPanel() override;

    // The recorder is made after its services.
    void attach(Recorder& recorder) { recorder_ = &recorder; }

    void start() override;
    void close() override { close(false); }
    // Closes the layer; with `reactivate` the window in front before gets the focus back.
    void close(bool reactivate);

    DrawingSurface* surface() const;
    // None: the toolkit's grab of the layer window.
    std::function<bool(QWindow&)> grabPointer;

private:
    SettingsStore& settings_;
    int64_t ownPid_;
    Uptime uptime_;
    QPointer<Recorder> recorder_;
    QPointer<DrawingSurface> surface_;
    uint32_t previousWindow_ = 0;
};

} // namespace vido
