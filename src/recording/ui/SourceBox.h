#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace vido {

class BriskButton;
class Recorder;

// The box above the options: which source the next take records, its pixel
// size and the actions that refine it; during a countdown only the number.
class SourceBox : public QWidget {
    Q_OBJECT
public:
    // Sets the chosen window's outer size in points; `custom` asks for it
    // first. Without it (no window sizer yet) the size menu stays hidden.
    using ResizeWindow = std::function<void(QSize points, bool custom)>;

    explicit SourceBox(Recorder& recorder, ResizeWindow resizeWindow = {}, QWidget* parent = nullptr);

    void sync();

    QLabel* countdownLabel() const { return countdown_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* sizeLabel() const { return size_; }
    BriskButton* previewButton() const { return preview_; }
    QToolButton* windowSizeMenu() const { return windowSizes_; }
    BriskButton* selectRegionButton() const { return selectRegion_; }
    BriskButton* wholeScreenButton() const { return wholeScreen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Recorder& recorder_;
    ResizeWindow resizeWindow_;
    QString symbolName_;
    QLabel* countdown_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* size_;
    QWidget* actions_;
    BriskButton* preview_;
    QToolButton* windowSizes_;
    BriskButton* selectRegion_;
    BriskButton* wholeScreen_;
};

} // namespace vido
