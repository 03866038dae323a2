#pragma once

#include "composition/playback/PlayerItem.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

namespace vido {

// The preview's player: one current item, a rate, exact seeks and a
// periodic observer. Items step frames both ways but play only forwards.
// Main thread only; every callback arrives later on the main thread.
class PreviewPlayer : public QObject {
    Q_OBJECT
public:
    using TimeObserver = std::function<void(double itemSeconds)>;

    virtual std::shared_ptr<PlayerItem> currentItem() const = 0;
    virtual void replaceCurrentItem(std::shared_ptr<PlayerItem> item) = 0;

    // 0 is paused; the item plays from its current time at `rate`.
    virtual float rate() const = 0;
    virtual void setRate(float rate) = 0;
    void pause() { setRate(0); }
    virtual double currentTime() const = 0;
    // The item time of the sound being made now, ahead of `currentTime` by
    // what the sound server still holds: a rate set now is heard from there.
    virtual double madeTime() const { return currentTime(); }

    // Zero tolerance: the frame at or before `seconds`. `done` is called
    // once: finished, or not when a later seek or item replaced it.
    virtual void seek(double seconds, std::function<void(bool finished)> done = {}) = 0;
    virtual bool canPlayReverse() const { return false; }
    virtual bool canStep(int direction) const = 0;
    // Steps `frames` frames of the item's composition from the current time.
    virtual void step(int frames) = 0;

    // Called every `interval` seconds while playing and after each time jump.
    virtual int addPeriodicTimeObserver(double interval, TimeObserver observer) = 0;
    virtual void removeTimeObserver(int token) = 0;

    // The frame on show (null before the first).
    virtual QImage currentImage() const { return {}; }

signals:
    void itemDidPlayToEnd(PlayerItem* item);
    // Another item (or none) replaced the current one.
    void currentItemChanged();
    void imageChanged();
};

} // namespace vido
