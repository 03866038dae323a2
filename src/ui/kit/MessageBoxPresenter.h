#pragma once

#include "base/Alert.h"

class QWidget;

namespace vido {

// Shows alerts as window-modal message boxes ("sheets") on the active window,
// else on the first visible, not minimised window. With no such window it
// puts up a small titled window to carry the sheet and closes it after the answer.
// Application-modal alerts stand alone and block every window.
class MessageBoxPresenter : public AlertPresenter {
public:
    enum class Modality { Sheet, Application };
    explicit MessageBoxPresenter(Modality modality = Modality::Sheet)
        : modality_(modality)
    {
    }

    QCoro::Task<int> ask(Alert alert) override;

    // The active window, else the first visible, not minimised one; null without.
    static QWidget* sheetHost();
    // The alert as a window-modal message box on `host`.
    static QCoro::Task<int> askOn(QWidget* host, Alert alert);

    static constexpr int fallbackWidth = 440;
    static constexpr int fallbackHeight = 120;

private:
    Modality modality_;
};

} // namespace vido
