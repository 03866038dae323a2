#pragma once

#include "camera/types/VideoFraming.h"

#include <QAbstractButton>

namespace vido {

// One backdrop of the image tab's grid: a square swatch of the backdrop's
// gradient, outlined in the accent when selected and marked with a check.
class BackdropTile final : public QAbstractButton {
    Q_OBJECT
public:
    explicit BackdropTile(VideoFraming::Backdrop backdrop, QWidget* parent = nullptr);

    VideoFraming::Backdrop backdrop() const { return backdrop_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override { return {44, 44}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VideoFraming::Backdrop backdrop_;
    bool selected_ = false;
};

} // namespace vido
