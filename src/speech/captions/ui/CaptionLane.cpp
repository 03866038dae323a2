#include "speech/captions/ui/CaptionLane.h"

#include "base/Background.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/base/TimelineMetrics.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionEdits.h"
#include "speech/captions/CaptionLaneEdits.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionAspect.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr double minimumBlockWidth = 4;
constexpr double handleStrip = 5;
constexpr double badgePadding = 5;
constexpr int symbolSize = 10;

struct Built {
    CursorTiming timing;
    CaptionTimeline timeline;
};

// The cue's lines joined by `separator`; a word cut at the line length reads as one.
QString cueText(const CaptionCue& cue, QChar separator)
{
    QStringList lines;
    for (const QList<CaptionCue::Word>& line : cue.lines)
        lines.append(readingText(line));
    return lines.join(separator);
}

} // namespace

// The lane's picture, kept per tile until the cues, the geometry or a drag change it.
class CaptionLane::Tiles final : public TiledRow {
public:
    explicit Tiles(CaptionLane* lane)
        : TiledRow(lane)
        , lane_(lane)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void redraw() { setDrawingKey(QByteArray::number(++generation_)); }

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override { lane_->drawTile(painter, tile); }

private:
    const CaptionLane* lane_;
    quint64 generation_ = 0;
};

CaptionLane::CaptionLane(CaptionFacet session, QString language, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , language_(std::move(language))
    , tiles_(new Tiles(this))
{
    installPaintedItemsAccessibility();
    // Assistive technology may have asked for the lane while it was a plain widget.
    renewAccessibleInterface(this);
    setFont(Theme::TypeScale::micro.font());
    tiles_->setFont(font());
    session_.onCaptionRevisionChanged(this, [this] { reload(); });
    reload();
}

void CaptionLane::setLaneGeometry(double contentWidth, double duration, double)
{
    width_ = contentWidth;
    duration_ = duration;
    tiles_->redraw();
}

void CaptionLane::resizeEvent(QResizeEvent*)
{
    tiles_->setGeometry(rect());
}

QCoro::Task<> CaptionLane::reload()
{
    const int revision = ++requested_;
    const QPointer<CaptionLane> self(this);
    const EditingProject project = session_.project();
    const MediaTimeRange range = session_.keptRange();
    const double aspect = captionAspectRatio(session_);
    const auto build = [project, range, aspect, language = language_] {
        Built built{cursorTiming(project, range), {}};
        built.timeline = captionTimeline(project, language, built.timing, aspect);
        return built;
    };
    auto building = inBackground(build, BackgroundPriority::utility);
    std::optional<Built> built;
    try {
        built = co_await std::move(building);
    } catch (...) {
        // The lane reports nothing: the last cues stay.
    }
    // A newer revision's rebuild replaces this one.
    if (!self || !built || requested_ != revision)
        co_return;
    timing_ = std::move(built->timing);
    cues_ = std::move(built->timeline.cues);
    expired_ = built->timeline.expiredOverrides;
    omitted_ = built->timeline.omittedGroups;
    tiles_->redraw();
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    emit rebuilt();
}

double CaptionLane::sourceX(double seconds) const { return seconds * width_ / duration_; }

std::pair<double, double> CaptionLane::anchors(const CaptionCue& cue) const
{
    if (!timing_)
        return {0, 0};
    return {timing_->sourceTime(cue.start), timing_->sourceTime(std::max(cue.start, cue.end - 0.000001))};
}

QRectF CaptionLane::blockRect(const CaptionCue& cue) const
{
    // A lane that spans no time places nothing.
    if (!timing_ || duration_ <= 0)
        return {};
    const auto [s, e] = anchors(cue);
    return {sourceX(s), 0, std::max(sourceX(e) - sourceX(s), minimumBlockWidth), double(height())};
}

QStringList CaptionLane::warnings() const
{
    QStringList lines;
    if (expired_ >= 1)
        lines.append(tr("%1 manuelle Änderungen betrafen geschnittene Stellen").arg(expired_));
    if (omitted_ >= 1)
        lines.append(tr("%1 Untertitel passen nicht in die verbleibende Zeit").arg(omitted_));
    return lines;
}

std::optional<CaptionLane::Hit> CaptionLane::hitAt(const QPointF& point) const
{
    // Later blocks are drawn over earlier ones.
    for (qsizetype i = cues_.size() - 1; i >= 0; --i) {
        const QRectF block = blockRect(cues_[i]);
        if (!block.contains(point))
            continue;
        if (language_.isEmpty() && point.x() < block.left() + handleStrip)
            return Hit{i, Part::start};
        if (language_.isEmpty() && point.x() >= block.right() - handleStrip)
            return Hit{i, Part::end};
        return Hit{i, Part::body};
    }
    return std::nullopt;
}

void CaptionLane::store(const std::function<void(EditingProject&)>& change)
{
    EditingProject project = session_.project();
    change(project);
    session_.setProject(std::move(project));
}

void CaptionLane::finishEdgeDrag(double dx, const CaptionCue& cue, bool start, double anchor)
{
    const double target = captionLaneEdits::dragTarget(anchor, dx, duration_, width_);
    if (const auto override_ = captionLaneEdits::edge(session_.project(), cue, start, target))
        store([&](EditingProject& p) { storeCaptionOverride(p.captionOverrides, *override_); });
}

void CaptionLane::openEditor(const CaptionCue& cue, double start)
{
    session_.seek(start);
    // The parts of a word cut at the line length join without a space, so
    // an unchanged text keeps the word whole.
    draftText_ = readingText(cue.words);
    edit_ = cue;
    if (!popover_) {
        popover_ = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
        popover_->setAttribute(Qt::WA_DeleteOnClose);
        popover_->setFixedWidth(280);
        draft_ = new QLineEdit(popover_);
        draft_->setPlaceholderText(tr("Untertiteltext"));
        auto* apply = new QPushButton(tr("Übernehmen"), popover_);
        apply->setDefault(true);
        auto* layout = new QVBoxLayout(popover_);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(10);
        layout->addWidget(draft_);
        layout->addWidget(apply, 0, Qt::AlignLeft);
        connect(draft_, &QLineEdit::textChanged, this, [this](const QString& text) { draftText_ = text; });
        const auto commit = [this] {
            if (edit_)
                commitText(*edit_);
        };
        connect(draft_, &QLineEdit::returnPressed, this, commit);
        connect(apply, &QPushButton::clicked, this, commit);
        // Dismissing the popover closes the editor without a change.
        connect(popover_, &QObject::destroyed, this, [this] { edit_.reset(); });
    }
    draft_->setText(draftText_);
    const QRectF block = blockRect(cue);
    popover_->move(mapToGlobal(QPoint(int(block.left()), int(block.bottom()) + 2)));
    popover_->show();
    draft_->setFocus();
}

void CaptionLane::commitText(const CaptionCue& cue)
{
    const QString text = draftText_;
    if (language_.isEmpty()) {
        store([&](EditingProject& p) { setCaptionText(p, text, cue, CaptionTimeline{cues_}); });
    } else {
        EditingProject project = session_.project();
        if (captionLaneEdits::editTranslation(project, language_, cue, text, cues_))
            session_.setProject(std::move(project));
    }
    closeEditor();
}

void CaptionLane::closeEditor()
{
    edit_.reset();
    if (popover_)
        popover_->close();
}

QList<QAction*> CaptionLane::cueActions(const CaptionCue& cue, QObject* parent)
{
    auto* reset = new QAction(tr("Auf automatisch zurücksetzen"), parent);
    if (!language_.isEmpty()) {
        connect(reset, &QAction::triggered, this, [this, cue] {
            EditingProject project = session_.project();
            if (captionLaneEdits::editTranslation(project, language_, cue, std::nullopt, cues_))
                session_.setProject(std::move(project));
        });
        return {reset};
    }
    connect(reset, &QAction::triggered, this, [this, cue] { store([&](EditingProject& p) { resetCaptions(p, cue); }); });

    auto* split = new QAction(tr("Teilen am Abspielkopf"), parent);
    const std::optional<CaptionOverride> splitting =
        timing_ ? captionLaneEdits::split(session_.project(), cue, *timing_, session_.position()) : std::nullopt;
    split->setEnabled(splitting.has_value());
    if (splitting)
        connect(split, &QAction::triggered, this,
                [this, o = *splitting] { store([&](EditingProject& p) { storeCaptionOverride(p.captionOverrides, o); }); });

    auto* merge = new QAction(tr("Mit nächstem zusammenführen"), parent);
    const std::optional<CaptionCue> next = captionLaneEdits::next(cues_, cue);
    merge->setEnabled(next && captionLaneEdits::merge(cue, *next, captionAspectRatio(session_)));
    if (next)
        connect(merge, &QAction::triggered, this, [this, cue, next = *next] {
            // The frame shape may have changed since the menu opened.
            if (const auto o = captionLaneEdits::merge(cue, next, captionAspectRatio(session_)))
                store([&](EditingProject& p) { storeCaptionOverride(p.captionOverrides, *o); });
        });
    return {split, merge, reset};
}

bool CaptionLane::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto hit = hitAt(help->pos())) {
            const CaptionCue& cue = cues_[hit->cue];
            QToolTip::showText(help->globalPos(), cue.isTooFastToRead() ? tr("Zu schnell zum Lesen") : cueText(cue, QLatin1Char('\n')), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return TimelineLaneView::event(event);
}

QRectF CaptionLane::drawnBlock(qsizetype index) const
{
    QRectF block = blockRect(cues_[index]);
    if (dragging_ && pressed_ && pressed_->cue == index) {
        if (pressed_->part == Part::start)
            block.setLeft(std::min(block.left() + dx_, block.right() - minimumBlockWidth));
        else
            block.setRight(std::max(block.right() + dx_, block.left() + minimumBlockWidth));
    }
    return block;
}

QList<PaintedItems::Item> CaptionLane::accessibleItems() const
{
    if (!isVisible())
        return {};
    // A tile either side of what shows, so reading on past the edge finds the next cues.
    const QRect near = visibleRegion().boundingRect().adjusted(-int(TimelineMetrics::tileWidth), 0,
                                                               int(TimelineMetrics::tileWidth), 0);
    QList<Item> items;
    for (qsizetype i = 0; i < cues_.size(); ++i) {
        const QRect block = blockRect(cues_[i]).toAlignedRect();
        if (block.isEmpty() || !block.intersects(near))
            continue;
        const CaptionCue& cue = cues_[i];
        const QString id = cue.id();
        const int strip = language_.isEmpty() ? int(handleStrip) : 0;
        if (strip > 0)
            items.append({id + QStringLiteral("/start"), QAccessible::Grip, tr("Untertitelanfang"), {},
                          QRect(block.left(), block.top(), strip, block.height()), false});
        items.append({id + QStringLiteral("/text"), QAccessible::Button, cueText(cue, QLatin1Char(' ')),
                      cue.isTooFastToRead() ? tr("Zu schnell zum Lesen") : QString(),
                      block.adjusted(strip, 0, -strip, 0), true});
        if (strip > 0)
            items.append({id + QStringLiteral("/end"), QAccessible::Grip, tr("Untertitelende"), {},
                          QRect(block.right() + 1 - strip, block.top(), strip, block.height()), false});
    }
    return items;
}

void CaptionLane::pressItem(const QString& key)
{
    for (const CaptionCue& cue : std::as_const(cues_))
        if (key == cue.id() + QStringLiteral("/text"))
            return openEditor(cue, anchors(cue).first);
}

void CaptionLane::drawTile(QPainter& painter, const QRect& tile) const
{
    painter.setFont(font());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white(0.055));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);

    // An hour at a fine scale is far wider than the view: only blocks in the tile are drawn.
    const QRectF dirty(tile);
    const QPixmap warning =
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), symbolSize, Theme::warning, devicePixelRatioF());
    // Eliding shapes the whole text first; a block narrower than the ellipsis shows none of it anyway.
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026));
    for (qsizetype i = 0; i < cues_.size(); ++i) {
        QRectF block = drawnBlock(i);
        if (block.isEmpty() || !block.intersects(dirty))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colorFromHex(0x6D5BFF, 0.48));
        // An hour seen whole makes each cue a sliver: rounding it costs a path and shows nothing.
        if (block.width() < 2)
            painter.drawRect(block);
        else
            painter.drawRoundedRect(block, 3, 3);
        QRectF text = block;
        if (language_.isEmpty()) {
            // Grips on a block narrower than one strip would fall outside it.
            if (block.width() >= handleStrip) {
                painter.setBrush(Theme::white(0.75));
                for (const double x : {block.left() + handleStrip / 2, block.right() - handleStrip / 2})
                    painter.drawRoundedRect(QRectF(x - 1, block.center().y() - 5.5, 2, 11), 1, 1);
            }
            text.adjust(handleStrip, 0, -handleStrip, 0);
        }
        painter.save();
        painter.setClipRect(text);
        if (cues_[i].isTooFastToRead()) {
            painter.drawPixmap(QPointF(text.left(), text.center().y() - symbolSize / 2.0), warning);
            text.adjust(symbolSize + 2, 0, 0, 0);
        }
        if (text.width() >= ellipsis) {
            painter.setPen(Theme::onAccent);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(cueText(cues_[i], QLatin1Char(' ')), Qt::ElideRight, int(text.width())));
        }
        painter.restore();
    }

    const QStringList lines = warnings();
    if (lines.isEmpty())
        return;
    QList<std::pair<QString, QString>> items;
    if (expired_ >= 1)
        items.append({QStringLiteral("scissors"), lines.front()});
    if (omitted_ >= 1)
        items.append({QStringLiteral("exclamationmark.triangle"), lines.back()});
    const double gap = 6;
    double badgeWidth = 2 * badgePadding + gap * double(items.size() - 1);
    for (const auto& [symbol, text] : items)
        badgeWidth += symbolSize + gap + fontMetrics().horizontalAdvance(text);
    const QRectF box(width() - badgeWidth, 2, badgeWidth, height() - 4.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::raised);
    painter.drawRoundedRect(box, 3, 3);
    double x = box.left() + badgePadding;
    painter.setPen(Theme::textSecondary);
    for (const auto& [symbol, text] : items) {
        painter.drawPixmap(QPointF(x, box.center().y() - symbolSize / 2.0),
                           symbolPixmap(symbol, symbolSize, Theme::textSecondary, devicePixelRatioF()));
        x += symbolSize + gap;
        const double w = fontMetrics().horizontalAdvance(text);
        painter.drawText(QRectF(x, box.top(), w + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += w + gap;
    }
}

void CaptionLane::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? hitAt(event->position()) : std::nullopt;
    pressAt_ = event->position();
    dragging_ = false;
    dx_ = 0;
    if (!pressed_)
        TimelineLaneView::mousePressEvent(event);
}

void CaptionLane::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || pressed_->part == Part::body)
        return TimelineLaneView::mouseMoveEvent(event);
    const QPointF moved = event->position() - pressAt_;
    // A handle moved less than a point is a press, not a drag.
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < 1)
        return;
    dragging_ = true;
    dx_ = moved.x();
    tiles_->redraw();
}

void CaptionLane::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return TimelineLaneView::mouseReleaseEvent(event);
    const Hit hit = *pressed_;
    const bool dragged = dragging_;
    const double dx = event->position().x() - pressAt_.x();
    pressed_.reset();
    dragging_ = false;
    dx_ = 0;
    tiles_->redraw();
    if (hit.cue >= cues_.size())
        return;
    const CaptionCue cue = cues_[hit.cue];
    const auto [s, e] = anchors(cue);
    if (hit.part == Part::body)
        openEditor(cue, s);
    else if (dragged)
        finishEdgeDrag(dx, cue, hit.part == Part::start, hit.part == Part::start ? s : e);
}

void CaptionLane::contextMenuEvent(QContextMenuEvent* event)
{
    const auto hit = hitAt(event->pos());
    if (!hit)
        return TimelineLaneView::contextMenuEvent(event);
    QMenu menu(this);
    menu.addActions(cueActions(cues_[hit->cue], &menu));
    menu.exec(event->globalPos());
}

} // namespace vido

#include "moc_CaptionLane.cpp"
