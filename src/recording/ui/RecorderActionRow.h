#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace vido {

class BriskButton;
class Recorder;

// The bar that starts things: choosing the source and recording, with the
// format summary; during a countdown only cancelling it; while a take runs
// the take's own controls.
class RecorderActionRow : public QWidget {
    Q_OBJECT
public:
    // The running take's controls; none yet: the bar stays empty then.
    using ControlsFactory = std::function<QWidget*(QWidget* parent)>;

    RecorderActionRow(Recorder& recorder, const ControlsFactory& controls, QWidget* parent = nullptr);

    void sync();

    BriskButton* chooseButton() const { return choose_; }
    BriskButton* recordButton() const { return record_; }
    BriskButton* cancelButton() const { return cancel_; }
    QLabel* summaryLabel() const { return summary_; }
    QWidget* currentPage() const;
    QWidget* idlePage() const { return idle_; }
    QWidget* countdownPage() const { return countdown_; }

private:
    Recorder& recorder_;
    QStackedWidget* pages_;
    QWidget* idle_;
    QWidget* countdown_;
    QWidget* controls_;
    BriskButton* choose_;
    QProgressBar* progress_;
    QLabel* webcam_;
    QLabel* summary_;
    BriskButton* record_;
    BriskButton* cancel_;
};

} // namespace vido
