#pragma once

#include "recording/RecordingHUD.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace vido {

// The heads-up display as a frameless tool window that floats above the
// others on every desktop, never takes the focus and is dragged by its
// background. Screen capture leaves it out because it is one of our
// process's windows.
class RecordingHUDPanel final : public RecordingHUD {
public:
    static constexpr QSize size{405, 68};

    RecordingHUDPanel() = default;
    ~RecordingHUDPanel() override;

    void show(Recorder& recorder) override;
    void hide() override;

    QWidget* panel() const { return panel_; }

    // Centred, 48 above the bottom of the screen's available area.
    static QPoint origin(const QRect& availableArea);

private:
    QPointer<QWidget> panel_;
};

} // namespace vido
