#include "editor/timeline/TimelineKeyboardChips.h"

#include "base/Background.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace vido {

TimelineKeyboardChips::TimelineKeyboardChips(KeystrokeFacet session, QWidget* parent)
    : TimelineKeyboardChips(session, KeyboardLayouts::real(), parent)
{
}

TimelineKeyboardChips::TimelineKeyboardChips(KeystrokeFacet session, KeyboardLayouts& layouts, QWidget* parent)
    : TiledRow(parent)
    , session_(session)
    , layouts_(layouts)
    , scheduler_(this, [this] { sync(); })
{
    setAccessibleName(tr("Aufgezeichnete Tastenkürzel"));
    SessionFacet::onAnyChanged(session_, this, [this] { scheduler_.schedule(); }, &SessionFacet::onProjectChanged,
                               &SessionFacet::onUrlChanged, &SessionFacet::onDurationChanged);
    sync();
}

void TimelineKeyboardChips::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const Key key{session_.url(), project.input ? project.input->events.size() : 0};
    if (key != key_) {
        key_ = key;
        startRun();
    }
    const QList<double> hiddenKeys = project.hiddenKeys.value_or(QList<double>{});
    const QSet<double> hidden(hiddenKeys.cbegin(), hiddenKeys.cend());
    const QList<KeyboardChips::Placed> placed =
        KeyboardChips::placedChips(chips_, hidden, width(), std::max(session_.duration(), 0.001));
    if (placed == placed_)
        return;
    placed_ = placed;
    QByteArray drawingKey;
    for (const KeyboardChips::Placed& chip : placed_)
        drawingKey += QByteArray::number(chip.x) + ' ' + chip.label.toUtf8() + '\n';
    setDrawingKey(drawingKey);
}

void TimelineKeyboardChips::startRun()
{
    const quint64 run = ++run_;
    ++runsStarted_;
    const EditingProject& project = session_.project();
    const QList<RecordedInputEvent> events = project.input ? project.input->events : QList<RecordedInputEvent>{};
    inBackground([events] { return KeyboardChips::layoutIDs(events); },
        this, [this, run, events](const QSet<QString>& ids) {
            if (run != run_)
                return;
            // xkbcommon's layouts are loaded on the main thread.
            const QHash<QString, KeyboardPolicy::Layout> layouts = KeyboardPolicy::layouts(ids, layouts_);
            inBackground([events, layouts] { return KeyboardChips::buildChips(events, layouts); },
                this, [this, run](const KeyboardChips::Built& built) {
                    if (run != run_)
                        return;
                    shownRun_ = run;
                    chips_ = built.chips;
                    times_ = built.times;
                    sync();
                },
                BackgroundPriority::utility);
        },
        BackgroundPriority::utility);
}

void TimelineKeyboardChips::resizeEvent(QResizeEvent*)
{
    sync();
}

void TimelineKeyboardChips::drawTile(QPainter& painter, const QRect&) const
{
    paintLaneBackground(painter, QRectF(rect()));
    painter.setFont(Theme::Editor::timecodeFont.font());
    for (const KeyboardChips::Placed& chip : placed_) {
        const QSizeF text = painter.fontMetrics().size(Qt::TextSingleLine, chip.label);
        const QRectF box(chip.x, (height() - text.height()) / 2 - 2, text.width() + 8, text.height() + 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::control);
        painter.drawRoundedRect(box, Theme::Radius::five, Theme::Radius::five);
        painter.setPen(Theme::textPrimary);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, chip.label);
    }
}

void TimelineKeyboardChips::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double t = session_.duration() * event->position().x() / std::max(double(width()), 1.0);
    if (const std::optional<double> nearest = KeyboardChips::nearestKeyTime(times_, t))
        session_.seek(*nearest);
}

QList<QAction*> TimelineKeyboardChips::menuActions()
{
    const std::optional<double> nearest = KeyboardChips::nearestKeyTime(times_, session_.position());
    if (!nearest)
        return {};
    const double k = *nearest;
    auto* hide = new QAction(tr("Taste an Abspielposition ausblenden"), this);
    connect(hide, &QAction::triggered, this, [this, k] { session_.hideKeystrokes(k, k + 0.000001, false); });
    auto* remove = new QAction(tr("Taste an Abspielposition löschen"), this);
    remove->setEnabled(KeyboardChips::canDeleteNear(k, session_.position(), width(), session_.duration()));
    connect(remove, &QAction::triggered, this, [this, k] { session_.hideKeystrokes(k, k + 0.000001, true); });
    return {hide, remove};
}

void TimelineKeyboardChips::contextMenuEvent(QContextMenuEvent* event)
{
    const QList<QAction*> actions = menuActions();
    if (actions.isEmpty())
        return;
    QMenu menu;
    menu.addActions(actions);
    menu.exec(event->globalPos());
    qDeleteAll(actions);
}

} // namespace vido
