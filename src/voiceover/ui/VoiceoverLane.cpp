#include "voiceover/ui/VoiceoverLane.h"

#include "ui/theme/Theme.h"
#include "voiceover/VoiceoverLaneEdits.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int handleWidth = 5;
constexpr double narrowest = 10;
constexpr double moveThreshold = 3;
constexpr double trimThreshold = 1;

using Edge = VoiceoverLaneEdits::Edge;

void store(SessionFacet session, const std::optional<EditingProject>& project)
{
    if (project)
        session.setProject(*project);
}

} // namespace

VoiceoverLane::VoiceoverLane(VoiceoverFacet session, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setAccessibleName(tr("Sprachkommentar"));
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
}

void VoiceoverLane::setLaneGeometry(double contentWidth, double duration, double)
{
    width_ = contentWidth;
    duration_ = std::max(duration, 0.001);
    scheduler_.schedule();
}

QList<VoiceoverBlock*> VoiceoverLane::blocks() const
{
    QList<VoiceoverBlock*> list;
    for (const Uuid& id : order_)
        list.append(blocks_.value(id));
    return list;
}

void VoiceoverLane::sync()
{
    scheduler_.clear();
    const double pps = width_ / duration_;
    QHash<Uuid, VoiceoverBlock*> kept;
    order_.clear();
    for (const VoiceoverClip& clip : session_.project().voiceovers.value_or(QList<VoiceoverClip>())) {
        if (kept.contains(clip.id))
            continue; // a duplicate id: the first clip is the one edited
        VoiceoverBlock* block = blocks_.take(clip.id);
        if (!block) {
            block = new VoiceoverBlock(session_, this);
            block->addActions(voiceoverBlockActions(session_, clip.id, block));
            block->setContextMenuPolicy(Qt::ActionsContextMenu);
            block->show();
        }
        block->setClip(clip, pps, width_ * clip.start / duration_, height());
        block->raise(); // later clips lie over earlier ones
        kept.insert(clip.id, block);
        order_.append(clip.id);
    }
    qDeleteAll(blocks_);
    blocks_ = std::move(kept);
}

void VoiceoverLane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::elevated);
    painter.drawRoundedRect(QRectF(rect()), Theme::Radius::five, Theme::Radius::five);
}

void VoiceoverLane::resizeEvent(QResizeEvent*) { scheduler_.schedule(); }

VoiceoverBlock::VoiceoverBlock(VoiceoverFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , left_(new QWidget(this))
    , label_(new QWidget(this))
    , right_(new QWidget(this))
{
    left_->setAccessibleName(tr("Voiceover-Anfang kürzen"));
    right_->setAccessibleName(tr("Voiceover-Ende kürzen"));
    for (QWidget* part : {left_, label_, right_})
        part->installEventFilter(this);
    left_->setCursor(Qt::SizeHorCursor);
    right_->setCursor(Qt::SizeHorCursor);
}

void VoiceoverBlock::setClip(const VoiceoverClip& clip, double pointsPerSecond, double x, int height)
{
    clip_ = clip;
    pps_ = pointsPerSecond;
    x_ = x;
    setToolTip(clip.script);
    resize(width(), height);
    place();
}

void VoiceoverBlock::place()
{
    const double width = std::max(std::max(clip_.length - leftDelta_ + rightDelta_, 0.0) * pps_, narrowest);
    const double x = x_ + pps_ * (move_ + leftDelta_);
    setGeometry(int(std::lround(x)), 0, int(std::lround(width)), height());
    const int w = this->width();
    const int h = height();
    left_->setGeometry(0, 0, handleWidth, h);
    right_->setGeometry(std::max(w - handleWidth, handleWidth), 0, handleWidth, h);
    label_->setGeometry(handleWidth, 0, std::max(w - 2 * handleWidth, 0), h);
    update();
}

void VoiceoverBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = Theme::success;
    fill.setAlphaF(0.75f);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setBrush(QColor(255, 255, 255, 115));
    painter.drawRect(left_->geometry());
    painter.drawRect(right_->geometry());
    QFont font = Theme::TypeScale::micro.font();
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = label_->geometry();
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(clip_.script.simplified(), Qt::ElideRight, text.width()));
}

double VoiceoverBlock::delta(Drag drag, double points) const
{
    const double seconds = VoiceoverLaneEdits::seconds(points, pps_);
    const double movie = session_.duration();
    switch (drag) {
    case Drag::move: return VoiceoverLaneEdits::moveDelta(clip_, seconds, movie);
    case Drag::left: return VoiceoverLaneEdits::trimDelta(clip_, Edge::left, seconds, movie);
    case Drag::right: return VoiceoverLaneEdits::trimDelta(clip_, Edge::right, seconds, movie);
    }
    return 0;
}

void VoiceoverBlock::finish(Drag drag, double points)
{
    const double change = delta(drag, points);
    const EditingProject& project = session_.project();
    if (drag == Drag::move)
        store(session_, VoiceoverLaneEdits::moved(project, clip_.id, change));
    else
        store(session_, VoiceoverLaneEdits::trimmed(project, clip_.id, drag == Drag::left ? Edge::left : Edge::right,
                                                    change));
}

bool VoiceoverBlock::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Drags are measured in the lane, which the block itself moves across.
    const double x = mouse->scenePosition().x();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Drag drag = watched == left_ ? Drag::left : watched == right_ ? Drag::right : Drag::move;
        press_ = Press{drag, x};
        return true;
    }
    if (!press_)
        return false;
    const double points = x - press_->x;
    const double threshold = press_->drag == Drag::move ? moveThreshold : trimThreshold;
    if (type == QEvent::MouseMove) {
        if (!press_->moved && std::abs(points) < threshold)
            return true;
        press_->moved = true;
        const double change = delta(press_->drag, points);
        move_ = press_->drag == Drag::move ? change : 0;
        leftDelta_ = press_->drag == Drag::left ? change : 0;
        rightDelta_ = press_->drag == Drag::right ? change : 0;
        place();
        return true;
    }
    const Press ended = *press_;
    press_.reset();
    move_ = leftDelta_ = rightDelta_ = 0;
    place();
    if (ended.moved || std::abs(points) >= threshold)
        finish(ended.drag, points);
    else if (ended.drag == Drag::move)
        session_.seek(clip_.start);
    return true;
}

QList<QAction*> voiceoverBlockActions(VoiceoverFacet session, const Uuid& id, QObject* parent)
{
    auto* edit = new QAction(QObject::tr("Skript bearbeiten …"), parent);
    QObject::connect(edit, &QAction::triggered, parent, [session, id] { session.editVoiceover(id); });
    auto* toPlayhead = new QAction(QObject::tr("An Abspielkopf verschieben"), parent);
    QObject::connect(toPlayhead, &QAction::triggered, parent, [session, id] {
        const QList<VoiceoverClip> clips = session.project().voiceovers.value_or(QList<VoiceoverClip>());
        const auto clip = std::find_if(clips.begin(), clips.end(), [&](const VoiceoverClip& c) { return c.id == id; });
        if (clip == clips.end())
            return;
        const double delta = VoiceoverLaneEdits::moveToPlayheadDelta(*clip, session.position(), session.duration());
        store(session, VoiceoverLaneEdits::moved(session.project(), id, delta));
    });
    auto* remove = new QAction(QObject::tr("Voiceover löschen"), parent);
    QObject::connect(remove, &QAction::triggered, parent,
                     [session, id] { session.setProject(VoiceoverLaneEdits::removed(session.project(), id)); });
    return {edit, toPlayhead, remove};
}

} // namespace vido

#include "moc_VoiceoverLane.cpp"
