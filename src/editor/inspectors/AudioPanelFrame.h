#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vido {

// The frame of the audio tab's music section and track panels: the content
// 10 points in, 8 apart, over a rounded fill of the elevated colour.
class AudioPanelFrame : public QWidget {
    Q_OBJECT
public:
    explicit AudioPanelFrame(QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
};

} // namespace vido
