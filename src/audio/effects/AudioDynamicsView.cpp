#include "audio/effects/AudioDynamicsView.h"

#include "audio/effects/core/EffectProbeTask.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

class TransferChart : public QWidget {
public:
    explicit TransferChart(const TransferCurves::Transfer& transfer, QWidget* parent)
        : QWidget(parent)
        , transfer_(transfer)
    {
        setFixedHeight(int(Theme::Workshop::dynamicsChartHeight));
        setAccessibleName(tr("Kennlinie"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QSizeF size = this->size();
        painter.setPen(QPen(Theme::Editor::softFill, 1));
        painter.drawLine(QPointF(0, size.height()), QPointF(size.width(), 0));
        const std::vector<QPointF> points = TransferCurves::path(transfer_, size);
        if (points.empty())
            return;
        QPainterPath path(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);
        painter.setPen(QPen(Theme::Editor::accentLight, Theme::Workshop::curveLineWidth));
        painter.drawPath(path);
    }

private:
    const TransferCurves::Transfer& transfer_;
};

} // namespace

AudioDynamicsView::AudioDynamicsView(QWidget* parent)
    : QWidget(parent)
    , chart_(new TransferChart(transfer_, this))
    , value_(new QLabel(this))
    , bar_(new QProgressBar(this))
    , probe_(new EffectProbeTask(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    column->addWidget(chart_);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(tr("Pegelabsenkung"), this);
    title->setFont(Theme::TypeScale::caption.font());
    row->addWidget(title);
    row->addStretch(1);
    value_->setFont(Theme::TypeScale::mono.font());
    row->addWidget(value_);
    column->addLayout(row);
    bar_->setRange(0, 2400);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(6);
    bar_->setAccessibleName(tr("Pegelabsenkung"));
    column->addWidget(bar_);
    connect(probe_, &EffectProbeTask::measured, this, [this] {
        reduction_ = probe_->analysis() ? probe_->analysis()->reduction : 0.f;
        showReduction();
    });
    showReduction();
}

QString AudioDynamicsView::reductionText() const
{
    return QLocale().toString(double(reduction_), 'f', 1) + QStringLiteral(" dB");
}

void AudioDynamicsView::showReduction()
{
    value_->setText(reductionText());
    bar_->setValue(int(std::lround(std::clamp(double(reduction_), 0.0, 24.0) * 100)));
}

void AudioDynamicsView::sync(const EffectChartInputs& inputs, const AudioEffect::Parameters& parameters)
{
    // Synced at every playhead step: the curve is redrawn only when it changes.
    if (parameters != parameters_) {
        parameters_ = parameters;
        transfer_ = TransferCurves::of(parameters);
        chart_->update();
    }
    probe_->update(inputs.probe(inputs.prefix));
}

void AudioDynamicsView::hideEvent(QHideEvent* event)
{
    probe_->stop();
    QWidget::hideEvent(event);
}

} // namespace vido

#include "moc_AudioDynamicsView.cpp"
