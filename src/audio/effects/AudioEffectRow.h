#pragma once

#include "audio/effects/EffectChartInputs.h"

#include <QFrame>

class QLabel;
class QToolButton;

namespace vido {

class AudioEffectControls;
class AudioEffectsPanel;
class MiddleElidedLabel;
class ThemeSwitch;

// One effect of the shown chain: drag handle, name, bypass switch, actions
// menu and the effect's editor. Bound to its effect by identifier: once the
// effect has left the chain the row shows its own copy and writes nothing.
class AudioEffectRow : public QFrame {
    Q_OBJECT
public:
    AudioEffectRow(AudioEffectsPanel& panel, const AudioEffect& effect, QWidget* parent = nullptr);

    const Uuid& id() const { return effect_.id; }
    // Takes the chain's current copy of the effect and its place.
    void sync(const AudioEffect& effect, qsizetype index, qsizetype count, const EffectChartInputs& inputs);

    // The entries of the actions menu, in order.
    QList<QAction*> actions() const { return {up_, down_, remove_}; }
    // The effect's editor is made once the row comes into view.
    void makeEditor();
    ThemeSwitch* bypassSwitch() const { return bypass_; }
    QLabel* handle() const { return handle_; }
    // None until the row came into view.
    AudioEffectControls* controls() const { return controls_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AudioEffect current() const;

    AudioEffectsPanel& panel_;
    AudioEffect effect_;
    qsizetype index_ = 0;
    QLabel* handle_;
    MiddleElidedLabel* name_;
    ThemeSwitch* bypass_;
    QToolButton* menuButton_;
    QAction* up_;
    QAction* down_;
    QAction* remove_;
    AudioEffectControls* controls_ = nullptr;
    EffectChartInputs inputs_;
    QPoint pressAt_;
};

} // namespace vido
