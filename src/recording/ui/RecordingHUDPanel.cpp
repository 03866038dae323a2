#include "recording/ui/RecordingHUDPanel.h"

#include "recording/ui/FloatingStatesOnScreen.h"
#include "recording/ui/RecordingControls.h"
#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace vido {

namespace {

constexpr int contentMargin = 5;
constexpr int bottomDistance = 48;

class HUDWindow : public QWidget {
public:
    explicit HUDWindow(Recorder& recorder)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(RecordingHUDPanel::size);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
        layout->addWidget(new RecordingControls(recorder));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedCard(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::eighteen, Theme::raised,
                         Theme::border);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dragOffset_ = event->globalPosition().toPoint() - pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            move(event->globalPosition().toPoint() - dragOffset_);
    }

private:
    QPoint dragOffset_;
};

} // namespace

RecordingHUDPanel::~RecordingHUDPanel() { hide(); }

QPoint RecordingHUDPanel::origin(const QRect& availableArea)
{
    return QPoint(availableArea.x() + (availableArea.width() - size.width()) / 2,
                  availableArea.y() + availableArea.height() - bottomDistance - size.height());
}

void RecordingHUDPanel::show(Recorder& recorder)
{
    if (panel_) {
        panel_->raise();
        return;
    }
    panel_ = new HUDWindow(recorder);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        panel_->move(origin(screen->availableGeometry()));
    keepFloatingStatesOnScreen(*panel_);
    panel_->show();
    panel_->raise();
}

void RecordingHUDPanel::hide()
{
    delete panel_.data();
    panel_.clear();
}

} // namespace vido
