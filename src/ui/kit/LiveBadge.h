#pragma once

#include <QObject>
#include <QWidget>

class QVariantAnimation;

namespace vido {

// Fades the live dot to 0.55 and back, 0.9 s each way, while active; at
// full opacity otherwise.
class LivePulse : public QObject {
    Q_OBJECT
public:
    explicit LivePulse(QWidget* target);

    bool active() const { return active_; }
    // Starts the pulse over from full opacity.
    void setActive(bool active);
    double opacity() const;

private:
    QWidget* target_;
    bool active_ = false;
    QVariantAnimation* animation_;
};

// The red "VIDO" badge, with a pulsing dot while a recording runs.
class LiveBadge : public QWidget {
    Q_OBJECT
public:
    explicit LiveBadge(QWidget* parent = nullptr);

    bool recording() const { return recording_; }
    void setRecording(bool recording);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    bool showsDot() const { return recording_; }
    const LivePulse& pulse() const { return *pulse_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restartPulse();

    bool recording_ = false;
    bool reduceMotion_ = false;
    LivePulse* pulse_;
};

} // namespace vido
