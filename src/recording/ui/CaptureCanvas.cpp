#include "recording/ui/CaptureCanvas.h"

#include "base/ParallelRows.h"
#include "recording/CaptureRegionGeometry.h"
#include "ui/kit/ControlsAccessibility.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace vido {

namespace {

using Mode = CaptureOverlay::Mode;

const QColor accent = QColor::fromRgbF(0.63f, 0.53f, 1.0f);
constexpr int toolbarLift = 72;
constexpr double handleSize = 10;
// Reach of everything drawn around the highlight: half a handle and the stroke.
constexpr int decorationReach = 8;

// Black at alpha a painted over a pixel keeps 1 − a of each channel.
constexpr double lightKeeps = 1 - 0.025;

struct Shading {
    QImage* image;
    double keeps;
};

// Every shading of `from` in one read of it; a target may be `from` itself.
void shade(const QImage& from, std::initializer_list<Shading> shadings)
{
    struct Target {
        uchar* bits;
        uint32_t factor;
    };
    std::vector<Target> targets;
    // Rows are taken before the bands start: scanLine() may detach.
    for (const Shading& shading : shadings)
        targets.push_back({shading.image->bits(), uint32_t(shading.keeps * 256 + 0.5)});
    const uchar* source = from.constBits();
    const qsizetype stride = from.bytesPerLine();
    const int width = from.width();
    parallelRows(from.height(), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(source + y * stride);
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = in[x];
                // Red and blue in one multiply, green in another.
                for (const Target& target : targets)
                    reinterpret_cast<uint32_t*>(target.bits + y * stride)[x] =
                        0xff000000u | ((((pixel & 0xff00ff) * target.factor) >> 8) & 0xff00ff)
                        | ((((pixel & 0x00ff00) * target.factor) >> 8) & 0x00ff00);
            }
        }
    });
}

double dimKeeps(Mode mode)
{
    return 1 - (mode == Mode::display ? 0.26 : 0.62);
}

// The rounded dark box behind the toolbar's controls.
class ToolbarBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(28, 28, 32, 235));
        painter.drawRoundedRect(QRectF(rect()), 15, 15);
    }
};

} // namespace

CaptureCanvas::CaptureCanvas(CaptureCanvasModel model, QImage still, QWidget* parent)
    : QWidget(parent), model_(std::move(model))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    light_ = std::move(still);
    if (light_.format() != QImage::Format_RGB32)
        light_ = light_.convertToFormat(QImage::Format_RGB32);
    if (light_.isNull()) {
        light_ = QImage(model_.display().frame.size(), QImage::Format_RGB32);
        light_.fill(Qt::black);
    }
    // The still becomes the lit picture in place, and the first mode's dimmed
    // copy comes from the same read.
    QImage& dimmed = dimmed_[model_.mode() == Mode::display ? 0 : 1];
    dimmed = QImage(light_.size(), QImage::Format_RGB32);
    shade(light_, {{&dimmed, lightKeeps * dimKeeps(model_.mode())}, {&light_, lightKeeps}});
    labelFont_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    labelFont_.setPixelSize(12);
    labelFont_.setWeight(QFont::Medium);
    // Finds the fonts of the labels' characters now (" × " may come from a
    // fallback font), not in the middle of the first drag.
    QFontMetricsF(labelFont_).horizontalAdvance(QStringLiteral("0123456789 ×|:Fenster"));
    buildToolbar();
    setMode(model_.mode());
}

void CaptureCanvas::buildToolbar()
{
    toolbar_ = new ToolbarBox(this);
    auto* cancel = new QPushButton(tr("Abbrechen"), toolbar_);
    auto* modeBox = new QWidget(toolbar_);
    modeBox->setAccessibleName(tr("Aufnahmemodus"));
    auto* modeRow = new QHBoxLayout(modeBox);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(0);
    modes_ = new QButtonGroup(this);
    for (Mode mode : {Mode::display, Mode::window, Mode::region}) {
        auto* segment = new QPushButton(captureModeTitle(mode), modeBox);
        segment->setCheckable(true);
        modes_->addButton(segment, int(mode));
        modeRow->addWidget(segment);
    }
    ratios_ = new QComboBox(toolbar_);
    ratios_->addItems(CaptureCanvasModel::ratioTitles());
    namePicker(ratios_, tr("Seitenverhältnis"));
    confirm_ = new QPushButton(tr("Übernehmen"), toolbar_);
    record_ = new QPushButton(tr("Aufnehmen"), toolbar_);
    QPalette red = record_->palette();
    red.setColor(QPalette::Button, QColor::fromRgbF(0.89f, 0.24f, 0.31f));
    red.setColor(QPalette::ButtonText, Qt::white);
    record_->setPalette(red);
    instruction_ = new QLabel(toolbar_);
    QFont hintFont = instruction_->font();
    hintFont.setPixelSize(12);
    instruction_->setFont(hintFont);
    // A palette, not a style sheet: that would bring a style engine of its own to every opening.
    QPalette hintColours = instruction_->palette();
    hintColours.setColor(QPalette::WindowText, QColor(235, 235, 245, 153));
    instruction_->setPalette(hintColours);
    instruction_->setAlignment(Qt::AlignHCenter);

    // The canvas keeps the keyboard: Space, Return and Escape always reach it.
    for (QWidget* control : toolbar_->findChildren<QWidget*>())
        control->setFocusPolicy(Qt::NoFocus);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (QWidget* control : {static_cast<QWidget*>(cancel), modeBox, static_cast<QWidget*>(ratios_),
                             static_cast<QWidget*>(confirm_), static_cast<QWidget*>(record_)})
        row->addWidget(control);
    auto* column = new QVBoxLayout(toolbar_);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addLayout(row);
    column->addWidget(instruction_);

    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto mode = captureModeFromIndex(id); mode && changeMode)
            changeMode(*mode);
        else
            syncControls();
    });
    connect(ratios_, &QComboBox::activated, this, [this](int item) {
        model_.chooseRatio(item);
        syncControls();
        redrawDecorations();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] { finish(false); });
    connect(record_, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer(CaptureCanvasModel::Finish{}); });
}

void CaptureCanvas::setMode(Mode mode)
{
    model_.setMode(mode);
    syncControls();
    // Only a mode changes the toolbar's width (the ratio menu comes and goes).
    placeToolbar();
    drawn_ = decorations();
    lit_ = litArea();
    update();
}

void CaptureCanvas::systemPicker()
{
    CaptureCanvasModel::Finish finish;
    finish.selection.kind = CaptureOverlay::Selection::Kind::system;
    answer(finish);
}

void CaptureCanvas::syncControls()
{
    if (QAbstractButton* segment = modes_->button(int(model_.mode())))
        segment->setChecked(true);
    ratios_->setVisible(model_.mode() == Mode::region);
    ratios_->setCurrentIndex(model_.ratioItem());
    confirm_->setEnabled(model_.canConfirm());
    record_->setEnabled(model_.canConfirm());
    instruction_->setText(model_.hint());
}

void CaptureCanvas::placeToolbar()
{
    toolbar_->adjustSize();
    toolbar_->move((width() - toolbar_->width()) / 2, height() - toolbarLift - toolbar_->height());
}

void CaptureCanvas::resizeEvent(QResizeEvent*)
{
    placeToolbar();
}

QRegion CaptureCanvas::decorations() const
{
    const QRect lit = litArea();
    if (lit.isEmpty())
        return {};
    const auto highlight = model_.highlight();
    // The outline and handles lie along the edges; the inside is plain lit still.
    QRegion region = QRegion(lit.adjusted(-decorationReach, -decorationReach, decorationReach, decorationReach))
                     - QRegion(lit.adjusted(decorationReach, decorationReach, -decorationReach, -decorationReach));
    const QFontMetricsF metrics(labelFont_);
    const auto label = [&](const QString& text, bool centred) {
        if (!text.isEmpty())
            region += CaptureCanvasModel::labelBox(metrics.horizontalAdvance(text), *highlight, centred, width())
                          .toAlignedRect()
                          .adjusted(-2, -2, 2, 2);
    };
    if (model_.mode() == Mode::region)
        label(model_.sizeLabel(), true);
    if (model_.mode() == Mode::window)
        label(model_.windowLabel(), false);
    return region;
}

void CaptureCanvas::redrawDecorations()
{
    const QRegion now = decorations();
    const QRect lit = litArea();
    // Besides the decorations only the pixels that turn lit or dim change.
    update(drawn_ + now + QRegion(lit_).xored(QRegion(lit)));
    drawn_ = now;
    lit_ = lit;
}

QRect CaptureCanvas::litArea() const
{
    const auto highlight = model_.highlight();
    return highlight && !highlight->isEmpty() ? highlight->toAlignedRect() : QRect();
}

void CaptureCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double sx = double(light_.width()) / std::max(width(), 1);
    const double sy = double(light_.height()) / std::max(height(), 1);
    const auto source = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    const auto highlight = model_.highlight();
    const bool lit = highlight && !highlight->isEmpty();
    // Only the asked rectangles: a drag asks for the old and new decorations.
    for (const QRect& area : event->region()) {
        painter.drawImage(QRectF(area), dimmed(), source(area));
        const QRectF inside = lit ? *highlight & QRectF(area) : QRectF();
        if (!inside.isEmpty())
            painter.drawImage(inside, light_, source(inside));
    }
    if (!lit)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const bool region = model_.mode() == Mode::region;
    painter.setPen(QPen(region ? QColor(Qt::white) : accent, region ? 1.5 : 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(highlight->adjusted(1, 1, -1, -1));
    if (region) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const QPointF& point : CaptureRegionGeometry::handles(*highlight))
            painter.drawRoundedRect(QRectF(point.x() - handleSize / 2, point.y() - handleSize / 2, handleSize, handleSize), 3, 3);
        drawLabel(painter, model_.sizeLabel(), *highlight, true);
    } else if (model_.mode() == Mode::window) {
        drawLabel(painter, model_.windowLabel(), *highlight, false);
    }
}

const QImage& CaptureCanvas::dimmed()
{
    const bool display = model_.mode() == Mode::display;
    QImage& copy = dimmed_[display ? 0 : 1];
    if (copy.isNull()) {
        copy = QImage(light_.size(), QImage::Format_RGB32);
        shade(light_, {{&copy, dimKeeps(model_.mode())}});
    }
    return copy;
}

void CaptureCanvas::drawLabel(QPainter& painter, const QString& text, const QRectF& rect, bool centred) const
{
    if (text.isEmpty())
        return;
    painter.setFont(labelFont_);
    const QRectF box = CaptureCanvasModel::labelBox(QFontMetricsF(labelFont_).horizontalAdvance(text), rect, centred, width());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.86f));
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(Qt::white);
    painter.drawText(box.adjusted(8, 3, -8, -3), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void CaptureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const auto finished = model_.press(event->position());
    if (finished) {
        answer(finished);
        return;
    }
    syncControls();
    redrawDecorations();
}

void CaptureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        if (!model_.anchor())
            return;
        model_.drag(event->position(), event->modifiers() & Qt::ShiftModifier);
        syncControls();
    } else {
        if (model_.mode() != Mode::window)
            return;
        const auto before = model_.hovered();
        model_.pointerMoved(event->position());
        if (model_.hovered() == before)
            return;
    }
    redrawDecorations();
}

void CaptureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        model_.release();
}

void CaptureCanvas::leaveEvent(QEvent*)
{
    if (!model_.hovered())
        return;
    model_.pointerLeft();
    redrawDecorations();
}

void CaptureCanvas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        finish(true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(false);
        return;
    case Qt::Key_Escape:
        answer(CaptureCanvasModel::Finish{});
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CaptureCanvas::finish(bool startAtOnce)
{
    if (const auto finished = model_.finish(startAtOnce))
        answer(finished);
}

void CaptureCanvas::answer(const std::optional<CaptureCanvasModel::Finish>& finish)
{
    // The overlay closes every panel from here; nothing of this canvas is
    // touched afterwards.
    if (finish && select)
        select(finish->selection, finish->startAtOnce);
}

} // namespace vido

#include "moc_CaptureCanvas.cpp"
