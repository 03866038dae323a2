#include "recording/ui/DesktopCoverWindow.h"

#include "platform/capture/CaptureService.h"
#include "platform/capture/DesktopPicture.h"
#include "platform/capture/FloatingPanelStates.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QMoveEvent>
#include <QPainter>

namespace vido {

namespace {

constexpr int listedWithin = 2000; // milliseconds

class Cover final : public QWidget {
public:
    Cover(QRect frame, QImage picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus),
          frame_(frame), picture_(std::move(picture))
    {
        setWindowTitle(QStringLiteral("BRISKTALLOW Desktop"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(frame_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (picture_.isNull())
            painter.fillRect(rect(), QColor::fromRgb(DesktopCoverWindow::fallback));
        else
            painter.drawImage(rect(), picture_);
    }
    // A window manager may place it elsewhere: it belongs over the display.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (geometry() != frame_)
            QMetaObject::invokeMethod(this, [this] { setGeometry(frame_); }, Qt::QueuedConnection);
    }

private:
    QRect frame_;
    QImage picture_;
};

} // namespace

DesktopCoverWindow::DesktopCoverWindow(CaptureService& capture, Picture picture)
    : capture_(capture), picture_(std::move(picture))
{
    if (!picture_)
        picture_ = &desktopPicture;
}

DesktopCoverWindow::~DesktopCoverWindow() { hide(); }

void DesktopCoverWindow::show(const QString& displayID)
{
    hide();
    QList<CaptureDisplay> displays;
    try {
        displays = capture_.shareableContent(false, true).displays;
    } catch (const Error&) {
        return;
    }
    const auto display = std::find_if(displays.begin(), displays.end(),
                                      [&](const CaptureDisplay& d) { return d.id == displayID; });
    if (display == displays.end())
        return;
    window_ = new Cover(display->frame, picture_(display->frame));
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (x11)
        keepBelowStates(uint32_t(window_->winId()));
    window_->show();
    if (!x11)
        return;
    keepBelowStates(uint32_t(window_->winId()));
    // The take's filter looks for the cover among the managed windows right
    // after this returns: wait, briefly, until the window manager lists it.
    const uint32_t id = uint32_t(window_->winId());
    QDeadlineTimer deadline(listedWithin);
    while (!capture_.windowsFrontToBack().contains(id) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    // Listed, so framed: the frame would take the clicks meant for the desktop.
    passClicksThrough(id);
}

void DesktopCoverWindow::hide()
{
    delete window_.data();
    window_.clear();
}

QSet<uint32_t> DesktopCoverWindow::windowNumbers() const
{
    if (!window_)
        return {};
    return {uint32_t(window_->winId())};
}

} // namespace vido
