#pragma once

#include "editor/timeline/KeyboardChips.h"
#include "editor/timeline/LaneRows.h"
#include "input/session/KeystrokeFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QList>
#include <optional>

class QAction;

namespace vido {

class KeyboardLayouts;

// The keyboard row: recorded shortcuts as chips at their times. The chips
// are built in the background once per movie and event count; a click seeks
// to the nearest press, the menu hides or deletes the press at the playhead.
class TimelineKeyboardChips : public TiledRow {
public:
    explicit TimelineKeyboardChips(KeystrokeFacet session, QWidget* parent = nullptr);
    TimelineKeyboardChips(KeystrokeFacet session, KeyboardLayouts& layouts, QWidget* parent = nullptr);

    const QList<KeyboardChips::Chip>& chips() const { return chips_; }
    const QList<double>& times() const { return times_; }
    // How many chip runs were started; a run restarts on url and event count only.
    int runsStarted() const { return runsStarted_; }
    // Whether the chips shown are those of the latest run.
    bool upToDate() const { return shownRun_ == run_; }
    // Empty without recorded key presses.
    QList<QAction*> menuActions();

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Key {
        std::optional<QString> movie;
        qsizetype count = 0;
        bool operator==(const Key&) const = default;
    };

    void sync();
    void startRun();

    KeystrokeFacet session_;
    KeyboardLayouts& layouts_;
    SyncScheduler scheduler_;
    std::optional<Key> key_;
    quint64 run_ = 0;
    quint64 shownRun_ = 0;
    int runsStarted_ = 0;
    QList<KeyboardChips::Chip> chips_;
    QList<double> times_;
    QList<KeyboardChips::Placed> placed_;
};

} // namespace vido
