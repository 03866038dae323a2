#include "editor/inspectors/AudioPanelFrame.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vido {

AudioPanelFrame::AudioPanelFrame(QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
{
    const int padding = int(Theme::Space::ten);
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(int(Theme::Space::eight));
}

void AudioPanelFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::elevated;
    fill.setAlphaF(0.68f);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 9, 9);
    painter.fillPath(shape, fill);
}

} // namespace vido

#include "moc_AudioPanelFrame.cpp"
