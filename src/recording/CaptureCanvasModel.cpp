#include "recording/CaptureCanvasModel.h"

#include "recording/CaptureRegionGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace vido {

using Mode = CaptureOverlay::Mode;
using Kind = CaptureOverlay::Selection::Kind;

QString captureModeTitle(Mode mode)
{
    switch (mode) {
    case Mode::display:
        return QStringLiteral("Bildschirm");
    case Mode::window:
        return QStringLiteral("Fenster");
    case Mode::region:
        return QStringLiteral("Bereich");
    }
    return {};
}

std::optional<Mode> captureModeFromIndex(int index)
{
    if (index < 0 || index > 2)
        return std::nullopt;
    return Mode(index);
}

CaptureCanvasModel::CaptureCanvasModel(CaptureDisplay display, QList<CaptureWindow> candidates, Mode mode, QSizeF size,
                                       double backingScale)
    : display_(std::move(display)), candidates_(std::move(candidates)), mode_(mode), size_(size),
      backingScale_(backingScale),
      scale_(display_.frame.width() > 0 ? size.width() / display_.frame.width() : 1)
{
}

std::optional<double> CaptureCanvasModel::aspect() const
{
    static constexpr double values[] = {0, 16.0 / 9.0, 4.0 / 3.0, 1.0, 9.0 / 16.0};
    if (ratioItem_ <= 0)
        return std::nullopt;
    return values[ratioItem_];
}

const QStringList& CaptureCanvasModel::ratioTitles()
{
    static const QStringList titles{QStringLiteral("Frei"), QStringLiteral("16:9"), QStringLiteral("4:3"),
                                    QStringLiteral("1:1"), QStringLiteral("9:16")};
    return titles;
}

void CaptureCanvasModel::setMode(Mode mode)
{
    mode_ = mode;
    hovered_.reset();
    selectedWindow_.reset();
    resizing_.reset();
    anchor_.reset();
}

QRectF CaptureCanvasModel::windowFrame(const CaptureWindow& window) const
{
    const QRectF frame(window.frame.translated(-display_.frame.topLeft()));
    return QRectF(frame.topLeft() * scale_, frame.size() * scale_);
}

std::optional<CaptureWindow> CaptureCanvasModel::windowAt(QPointF point) const
{
    for (const CaptureWindow& window : candidates_)
        if (windowFrame(window).contains(point))
            return window;
    return std::nullopt;
}

QPointF CaptureCanvasModel::snap(QPointF point) const
{
    const QRectF b = bounds();
    QList<double> xs{0, b.center().x(), b.right()};
    QList<double> ys{0, b.center().y(), b.bottom()};
    for (const CaptureWindow& window : candidates_) {
        const QRectF frame = windowFrame(window);
        xs << frame.left() << frame.right();
        ys << frame.top() << frame.bottom();
    }
    return QPointF(CaptureRegionGeometry::snapValue(xs, point.x(), b.right()),
                   CaptureRegionGeometry::snapValue(ys, point.y(), b.bottom()));
}

void CaptureCanvasModel::pointerMoved(QPointF point)
{
    if (mode_ == Mode::window)
        hovered_ = windowAt(point);
}

void CaptureCanvasModel::pointerLeft()
{
    hovered_.reset();
}

std::optional<CaptureCanvasModel::Finish> CaptureCanvasModel::press(QPointF point)
{
    switch (mode_) {
    case Mode::display:
        return finish(false);
    case Mode::window:
        selectedWindow_ = windowAt(point);
        return std::nullopt;
    case Mode::region:
        break;
    }
    if (region_) {
        const auto points = CaptureRegionGeometry::handles(*region_);
        for (int i = 0; i < 8; ++i) {
            if (QLineF(points[size_t(i)], point).length() <= handleReach) {
                resizing_ = Resizing{i, *region_};
                anchor_ = points[size_t((i + 4) % 8)];
                return std::nullopt;
            }
        }
    }
    resizing_.reset();
    anchor_ = snap(point);
    region_.reset();
    return std::nullopt;
}

void CaptureCanvasModel::drag(QPointF point, bool shift)
{
    if (mode_ != Mode::region || !anchor_)
        return;
    const QPointF p = snap(point);
    std::optional<double> ratio = aspect();
    if (!ratio && shift)
        ratio = resizing_ ? resizing_->start.width() / resizing_->start.height() : 16.0 / 9.0;
    if (resizing_ && resizing_->handle % 2 == 1)
        region_ = CaptureRegionGeometry::resizeEdge(resizing_->handle, resizing_->start, p, ratio, bounds());
    else
        region_ = CaptureRegionGeometry::resizeCorner(*anchor_, p, ratio, bounds());
}

void CaptureCanvasModel::release()
{
    if (mode_ != Mode::region)
        return;
    anchor_.reset();
    resizing_.reset();
}

void CaptureCanvasModel::chooseRatio(int item)
{
    if (item < 0 || item >= ratioTitles().size())
        return;
    ratioItem_ = item;
    if (region_ && aspect())
        region_ = CaptureRegionGeometry::resizeCorner(region_->topLeft(), region_->bottomRight(), aspect(), bounds());
}

bool CaptureCanvasModel::canConfirm() const
{
    switch (mode_) {
    case Mode::display:
        return true;
    case Mode::window:
        return selectedWindow_.has_value();
    case Mode::region:
        return region_ && region_->width() >= minimumRegion && region_->height() >= minimumRegion;
    }
    return false;
}

std::optional<CaptureCanvasModel::Finish> CaptureCanvasModel::finish(bool startAtOnce) const
{
    if (!canConfirm())
        return std::nullopt;
    Finish answer;
    answer.startAtOnce = startAtOnce;
    answer.selection.kind = mode_ == Mode::window ? Kind::window : Kind::display;
    if (mode_ == Mode::window) {
        answer.selection.window = *selectedWindow_;
        return answer;
    }
    answer.selection.display = display_;
    if (mode_ == Mode::region)
        answer.selection.region = QRectF(region_->x() / size_.width(), region_->y() / size_.height(),
                                         region_->width() / size_.width(), region_->height() / size_.height());
    return answer;
}

std::optional<QRectF> CaptureCanvasModel::highlight() const
{
    switch (mode_) {
    case Mode::display:
        return bounds().adjusted(displayInset, displayInset, -displayInset, -displayInset);
    case Mode::window: {
        const auto& shown = hovered_ ? hovered_ : selectedWindow_;
        if (!shown)
            return std::nullopt;
        return windowFrame(*shown) & bounds();
    }
    case Mode::region:
        return region_;
    }
    return std::nullopt;
}

double CaptureCanvasModel::dimAlpha() const
{
    return mode_ == Mode::display ? 0.26 : 0.62;
}

QString CaptureCanvasModel::hint() const
{
    switch (mode_) {
    case Mode::display:
        return QStringLiteral("Klick wählt den Bildschirm · Leertaste startet");
    case Mode::window:
        return QStringLiteral("Klick wählt das Fenster · Leertaste startet");
    case Mode::region:
        return QStringLiteral("Ziehen zum Anpassen · Umschalt hält das Verhältnis · Leertaste startet");
    }
    return {};
}

QString CaptureCanvasModel::sizeLabel() const
{
    if (!region_)
        return {};
    QString text = QStringLiteral("%1 × %2")
                       .arg(std::lround(region_->width() * backingScale_))
                       .arg(std::lround(region_->height() * backingScale_));
    if (aspect())
        text += QStringLiteral("  |  ") + ratioTitles().at(ratioItem_);
    return text;
}

QString CaptureCanvasModel::windowLabel() const
{
    const auto& shown = hovered_ ? hovered_ : selectedWindow_;
    if (!shown)
        return {};
    if (!shown->title.isEmpty())
        return shown->title;
    if (!shown->application.isEmpty())
        return shown->application;
    return QStringLiteral("Fenster");
}

QRectF CaptureCanvasModel::labelBox(double textWidth, const QRectF& rect, bool centred, double canvasWidth)
{
    const double width = std::max(20.0, std::min(textWidth + 16, canvasWidth - 12));
    double x = centred ? rect.center().x() - width / 2 : rect.left();
    double top = centred ? rect.center().y() - 11 : (rect.top() < 28 ? rect.top() + 6 : rect.top() - 26);
    x = std::max(std::min(x, canvasWidth - width - 6), 6.0);
    return QRectF(x, top, width, 22);
}

} // namespace vido
