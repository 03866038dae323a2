#pragma once

#include "editor/timeline/TimelineLaneView.h"
#include "ui/kit/SyncScheduler.h"
#include "voiceover/session/VoiceoverFacet.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QHash>
#include <QList>

class QAction;

namespace vido {

class VoiceoverBlock;

// The voiceover row of the timeline: a block per clip at its place in time,
// to move, trim at either end, seek to, and a menu to edit, move to the
// playhead or delete. Each finished gesture is one project edit.
class VoiceoverLane : public TimelineLaneView {
    Q_OBJECT
public:
    explicit VoiceoverLane(VoiceoverFacet session, QWidget* parent = nullptr);

    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override;
    // Runs the pending update now.
    void sync();
    QList<VoiceoverBlock*> blocks() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VoiceoverFacet session_;
    SyncScheduler scheduler_;
    double width_ = 0;
    double duration_ = 0.001;
    QHash<Uuid, VoiceoverBlock*> blocks_;
    QList<Uuid> order_;
};

// One clip on the lane: a trim handle at each end and its script between.
class VoiceoverBlock : public QWidget {
    Q_OBJECT
public:
    VoiceoverBlock(VoiceoverFacet session, QWidget* parent);

    // `x` is where the clip starts on the lane.
    void setClip(const VoiceoverClip& clip, double pointsPerSecond, double x, int height);
    const VoiceoverClip& clip() const { return clip_; }
    QWidget* leftHandle() const { return left_; }
    QWidget* rightHandle() const { return right_; }
    QWidget* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { move, left, right };
    void place();
    double delta(Drag drag, double points) const;
    void finish(Drag drag, double points);

    VoiceoverFacet session_;
    VoiceoverClip clip_;
    double pps_ = 1;
    double x_ = 0;
    QWidget* left_;
    QWidget* label_;
    QWidget* right_;
    // The running press: where it began and what it drags.
    struct Press {
        Drag drag;
        double x;
        bool moved = false;
    };
    std::optional<Press> press_;
    // The clamped change of the running drag, in seconds.
    double move_ = 0;
    double leftDelta_ = 0;
    double rightDelta_ = 0;
};

// The block's menu: "Skript bearbeiten …", "An Abspielkopf verschieben",
// "Voiceover löschen".
QList<QAction*> voiceoverBlockActions(VoiceoverFacet session, const Uuid& id, QObject* parent);

} // namespace vido
