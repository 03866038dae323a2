#include "guides/ui/GuidePreview.h"

#include "base/Background.h"
#include "guides/export/GuideScreenshots.h"
#include "platform/media/FrameGrabber.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace vido {

GuidePreview::GuidePreview(Renderer renderer, Timer timer, QWidget* parent)
    : QWidget(parent)
    , renderer_(std::move(renderer))
    , timer_(std::move(timer))
    , unavailable_(new QWidget(this))
    , busy_(busyIndicator(QSize(16, 16), this))
{
    auto* icon = new QLabel(unavailable_);
    icon->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle"), Theme::textSecondary).pixmap(14, 14));
    auto* text = new QLabel(tr("Schrittbild nicht verfügbar"), unavailable_);
    text->setFont(Theme::TypeScale::caption.font());
    auto* row = new QHBoxLayout(unavailable_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(icon);
    row->addWidget(text);
    auto* layout = new QHBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(busy_);
    layout->addWidget(unavailable_);
    layout->addStretch(1);
    unavailable_->hide();
}

GuidePreview::~GuidePreview() { *alive_ = false; }

GuidePreview::Timer GuidePreview::realTimer()
{
    return [](QObject* context, int milliseconds, std::function<void()> then) {
        QTimer::singleShot(milliseconds, context, std::move(then));
    };
}

QByteArray GuidePreview::render(const Request& request)
{
    const media::FFmpegFrameGrabber grabber;
    return GuideScreenshots::image(request.plan, grabber, request.movie, request.crop, request.covers, true).png;
}

void GuidePreview::setRequest(const Request& request)
{
    if (request_ == request)
        return;
    request_ = request;
    image_ = QImage();
    failed_ = false;
    setAccessibleName(QString());
    busy_->show();
    unavailable_->hide();
    update();
    emit lookChanged();
    const quint64 generation = ++generation_;
    timer_(this, wait, [this, generation] { load(generation); });
}

void GuidePreview::load(quint64 generation)
{
    if (generation != generation_ || !request_)
        return;
    [](GuidePreview* self, std::shared_ptr<bool> alive, quint64 generation, Renderer renderer,
       Request request) -> QCoro::Task<> {
        const auto work = [renderer, request] { return renderer(request); };
        std::optional<QByteArray> png;
        try {
            png = co_await inBackground(work, BackgroundPriority::utility);
        } catch (...) {
            png.reset();
        }
        // A newer request wins; this result is dropped.
        if (!*alive || generation != self->generation_)
            co_return;
        if (!png) {
            self->failed_ = true;
            self->busy_->hide();
            self->unavailable_->show();
            emit self->lookChanged();
            co_return;
        }
        const QImage decoded = QImage::fromData(*png, "PNG");
        if (decoded.isNull())
            co_return;
        self->image_ = decoded;
        self->busy_->hide();
        self->setAccessibleName(tr("Schrittbild %1").arg(request.plan.number));
        self->update();
        emit self->lookChanged();
    }(this, alive_, generation, renderer_, *request_);
}

void GuidePreview::paintEvent(QPaintEvent*)
{
    // Scaling the step image into its rounded frame costs more than the rest
    // of a card's paint: it is done once for the image, size and pixel ratio.
    const qreal ratio = devicePixelRatioF();
    if (picture_.size() != size() * ratio || picture_.devicePixelRatio() != ratio || pictureOf_ != image_.cacheKey()) {
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        // On the card's colour, the picture is opaque and copies without blending.
        picture_.fill(Theme::surface);
        pictureOf_ = image_.cacheKey();
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), Theme::Radius::eight, Theme::Radius::eight);
        painter.fillPath(shape, Theme::raised);
        if (!image_.isNull()) {
            const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
            const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
            painter.setClipPath(shape);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image_);
        }
    }
    QPainter(this).drawPixmap(0, 0, picture_);
}

} // namespace vido

#include "moc_GuidePreview.cpp"
