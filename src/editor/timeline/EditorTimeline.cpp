#include "editor/timeline/EditorTimeline.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "camera/session/CameraFacet.h"
#include "composition/MovieCaptions.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ZoomFacet.h"
#include "editor/timeline/CaptionLanguages.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/TimelineFilmstrip.h"
#include "editor/timeline/TimelineKeyboardChips.h"
#include "editor/timeline/TimelineMasksLane.h"
#include "editor/timeline/TimelineRuler.h"
#include "editor/timeline/TimelineZoomLane.h"
#include "ui/kit/CachedScrollBar.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace vido {

namespace {

using Lane = TimelineLayout::Lane;

// A row whose drawing is not there yet shows the lane background.
class LaneBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintLaneBackground(painter, QRectF(rect()));
    }
};

// A lane's title beside a 6-pixel dot of its colour.
class LaneLabel : public QWidget {
public:
    LaneLabel(QString text, QColor dot, double height, QWidget* parent)
        : QWidget(parent)
        , text_(std::move(text))
        , dot_(dot)
    {
        setFixedHeight(int(height));
        setAccessibleName(text_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot_);
        painter.drawEllipse(QRectF(0, height() / 2.0 - 3, 6, 6));
        painter.setFont(Theme::TypeScale::caption.font());
        painter.setPen(Theme::textSecondary);
        painter.drawText(QRectF(12, 0, width() - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    QString text_;
    QColor dot_;
};

// Zoom steps this close follow each other in one gesture; a row's picture
// this old is drawn afresh during it.
constexpr int gestureSettle = 120; // milliseconds

QColor dotColor(Lane lane)
{
    return lane == Lane::audio ? Theme::success : Theme::Editor::accentLight;
}

// Transcript words until the voiceover subsystem says what can be captioned.
bool hasCaptionWords(const MediaServices& media, const EditingProject& project)
{
    if (media.captions)
        return media.captions->hasWords(project);
    return project.transcript && !project.transcript->isEmpty();
}

} // namespace

EditorTimeline::EditorTimeline(EditorSession& session, QWidget* parent)
    : EditorTimeline(session, {}, parent)
{
}

EditorTimeline::EditorTimeline(EditorSession& session, EditorTimelineServices services, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , services_(std::move(services))
{
    ZoomRow::installAccessibility();
    gesture_ = new QTimer(this);
    gesture_->setSingleShot(true);
    gesture_->setInterval(gestureSettle);
    connect(gesture_, &QTimer::timeout, this, [this] { stretchRows(false); });
    outer_ = new QScrollArea(this);
    outer_->setFrameShape(QFrame::NoFrame);
    outer_->setWidgetResizable(true);
    outer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::ten));
    row->setAlignment(Qt::AlignTop);

    labels_ = new QWidget(inner);
    labels_->setFixedWidth(int(Theme::Timeline::labelWidth));
    labelLayout_ = new QVBoxLayout(labels_);
    labelLayout_->setContentsMargins(0, 0, 0, 0);
    labelLayout_->setSpacing(int(Theme::Space::four));
    labelLayout_->addSpacing(int(Theme::Timeline::rulerHeight));
    addLane_ = new QToolButton(labels_);
    addLane_->setText(tr("Spur"));
    addLane_->setIcon(symbolIcon(QStringLiteral("plus"), Theme::textSecondary));
    addLane_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addLane_->setAccessibleName(tr("Spur hinzufügen"));
    addLane_->setPopupMode(QToolButton::InstantPopup);
    addLane_->setAutoRaise(true);
    addLane_->setMenu(new QMenu(addLane_));
    connect(addLane_->menu(), &QMenu::aboutToShow, this, [this] {
        addLane_->menu()->clear();
        addLane_->menu()->addActions(addLaneActions());
    });
    labelLayout_->addWidget(addLane_);
    labelLayout_->addStretch();
    row->addWidget(labels_, 0, Qt::AlignTop);

    horizontal_ = new QScrollArea(inner);
    horizontal_->setFrameShape(QFrame::NoFrame);
    horizontal_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A zoom step changes the bar's range: only its handle is drawn anew.
    horizontal_->setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
    content_ = new QWidget;
    horizontal_->setWidget(content_);
    row->addWidget(horizontal_, 1, Qt::AlignTop);
    outer_->setWidget(inner);

    ruler_ = new TimelineRuler([this](double seconds) { session_.seek(seconds); }, content_);
    // Behind the strip: shows while it loads and where no frame decodes.
    videoBackground_ = new LaneBackground(content_);
    filmstrip_ = new TimelineFilmstrip(content_);
    videoMarks_ = new VideoMarksRow(content_);
    playhead_ = new QWidget(content_);
    playhead_->setAttribute(Qt::WA_TransparentForMouseEvents);
    playhead_->setAutoFillBackground(true);
    QPalette palette = playhead_->palette();
    palette.setColor(QPalette::Window, Theme::textPrimary);
    playhead_->setPalette(palette);
    for (QWidget* hidden : {static_cast<QWidget*>(ruler_), videoBackground_, static_cast<QWidget*>(filmstrip_),
                            static_cast<QWidget*>(videoMarks_), playhead_})
        hideFromAccessibility(hidden);

    for (auto signal : {&EditorSessionState::projectChanged, &EditorSessionState::urlChanged,
                        &EditorSessionState::durationChanged, &EditorSessionState::audioTrackCountChanged})
        connect(&session_, signal, this, &EditorTimeline::scheduleSync);
    AudioAnalysisFacet(session_).onAudioOverviewChanged(this, [this] { scheduleSync(); });
    CameraFacet(session_).onCameraAvailableChanged(this, [this] { scheduleSync(); });
    connect(&session_, &EditorSessionState::positionChanged, this, &EditorTimeline::placePlayhead);
    sync();
}

void EditorTimeline::setScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    // A step soon after another continues a gesture: its frames may stretch the rows' last pictures.
    if (gesture_->isActive())
        stretchRows(true);
    gesture_->start();
    scheduleSync();
}

// While stretching, the shown row with the oldest picture, once that is
// older than the settle time, draws afresh: one row a step keeps the steps
// cheap and no picture stretched for long.
void EditorTimeline::stretchRows(bool stretching)
{
    TiledRow* stalest = nullptr;
    qint64 oldest = gestureSettle;
    for (QWidget* child : content_->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<TiledRow*>(child);
        if (!row)
            continue;
        row->setStretching(stretching);
        const qint64 age = row->pictureAge().value_or(std::numeric_limits<qint64>::max());
        if (stretching && age >= oldest && !row->visibleRegion().isEmpty()) {
            stalest = row;
            oldest = age;
        }
    }
    if (stalest)
        stalest->setStretching(false);
}

QList<QAction*> EditorTimeline::addLaneActions()
{
    QList<QAction*> actions;
    for (const Lane lane : TimelineLayout::hiddenLanes(shown_)) {
        auto* action = new QAction(TimelineLayout::title(lane), addLane_->menu());
        connect(action, &QAction::triggered, this, [this, lane] {
            requested_.append(lane);
            sync();
        });
        actions.append(action);
    }
    return actions;
}

QWidget* EditorTimeline::row(Lane lane) const
{
    const qsizetype index = shown_.indexOf(lane);
    if (index < 0)
        return nullptr;
    if (lane == Lane::video)
        return filmstrip_;
    return rows_[size_t(index - (shown_.contains(Lane::video) ? 1 : 0))];
}

QSize EditorTimeline::contentSize() const
{
    return content_->size();
}

QSize EditorTimeline::sizeHint() const
{
    return outer_->widget()->sizeHint();
}

void EditorTimeline::resizeEvent(QResizeEvent*)
{
    outer_->setGeometry(rect());
    sync();
}

void EditorTimeline::scheduleSync()
{
    if (syncPending_)
        return;
    syncPending_ = true;
    QTimer::singleShot(0, this, [this] {
        syncPending_ = false;
        sync();
    });
}

void EditorTimeline::sync()
{
    if (session_.url() != url_) {
        url_ = session_.url();
        requested_.clear();
    }
    const EditingProject& project = session_.project();
    const TimelineLayout::SourceFacts facts{CameraFacet(session_).cameraAvailable(), session_.audioTrackCount(),
                                            hasCaptionWords(session_.services().media, project)};
    shown_ = TimelineLayout::shownLanes(TimelineLayout::lanesWithContent(project, facts), requested_);
    const QStringList translations = CaptionLanguages::translations(project);
    const double contentHeight = TimelineLayout::contentHeight(shown_, int(translations.size()));

    if (shown_ != builtLanes_ || translations != builtTranslations_) {
        for (QWidget* label : rowLabels_)
            delete label;
        rowLabels_.clear();
        int at = 1;
        for (const Lane lane : shown_) {
            rowLabels_.push_back(new LaneLabel(TimelineLayout::title(lane), dotColor(lane), TimelineLayout::rowHeight(lane), labels_));
            labelLayout_->insertWidget(at++, rowLabels_.back());
        }
        for (const QString& language : translations) {
            auto* label = new LaneLabel(language.toUpper(), Theme::accent, Theme::Timeline::laneHeight, labels_);
            label->setToolTip(CaptionLanguages::title(language));
            labelLayout_->insertWidget(at++, label);
            rowLabels_.push_back(label);
        }
        for (QWidget* row : rows_)
            delete row;
        rows_.clear();
        for (const Lane lane : shown_)
            if (lane != Lane::video)
                rows_.push_back(makeRow(lane));
        for (const QString& language : translations)
            rows_.push_back(services_.captions ? made(services_.captions(session_, language, content_))
                                               : new LaneBackground(content_));
        builtLanes_ = shown_;
        builtTranslations_ = translations;
    }
    addLane_->setVisible(!TimelineLayout::hiddenLanes(shown_).isEmpty());

    horizontal_->setFixedHeight(int(std::ceil(contentHeight)) + horizontal_->horizontalScrollBar()->sizeHint().height());
    // Lanes taller than the block bring the vertical bar, which narrows the
    // space beside the labels: at scale 1 the content fills what is left.
    const bool scrolls = outer_->widget()->sizeHint().height() > height();
    const int viewport = width() - (scrolls ? outer_->verticalScrollBar()->sizeHint().width() : 0);
    contentWidth_ = TimelineLayout::contentWidth(viewport, scale_);
    const int w = int(std::ceil(contentWidth_));
    content_->setFixedSize(w, int(std::ceil(contentHeight)));
    updateGeometry();
    ruler_->setGeometry(0, 0, w, int(Theme::Timeline::rulerHeight));
    ruler_->setDuration(session_.duration());
    const double rowDuration = std::max(session_.duration(), 0.001);
    double y = Theme::Timeline::rulerHeight + Theme::Space::four;
    const AudioAnalysisFacet analysis(session_);
    size_t next = 0;
    for (const Lane lane : shown_) {
        const double height = TimelineLayout::rowHeight(lane);
        QWidget* row = lane == Lane::video ? filmstrip_ : rows_[next++];
        row->setGeometry(0, int(y), w, int(height));
        row->show();
        if (lane == Lane::video) {
            videoBackground_->setGeometry(row->geometry());
            videoMarks_->setGeometry(row->geometry());
        } else if (auto* audio = dynamic_cast<AudioRow*>(row))
            audio->setSound(analysis.audioOverview() ? analysis.audioOverview()->peaks : QList<float>{},
                            analysis.silences(), session_.duration());
        else if (auto* music = dynamic_cast<MusicRow*>(row))
            music->setTitle(project.music ? std::optional(project.music->title) : std::nullopt);
        else if (auto* view = dynamic_cast<TimelineLaneView*>(row))
            view->setLaneGeometry(contentWidth_, rowDuration, Theme::Timeline::laneHeight);
        y += height + Theme::Space::four;
    }
    for (; next < rows_.size(); ++next) {
        rows_[next]->setGeometry(0, int(y), w, int(Theme::Timeline::laneHeight));
        rows_[next]->show();
        if (auto* view = dynamic_cast<TimelineLaneView*>(rows_[next]))
            view->setLaneGeometry(contentWidth_, rowDuration, Theme::Timeline::laneHeight);
        y += Theme::Timeline::laneHeight + Theme::Space::four;
    }
    filmstrip_->setMovie(session_.url(), session_.duration());
    const double duration = session_.duration();
    videoMarks_->setMarks(LaneDrawings::exportBands(project, session_.effectiveOutPoint(), contentWidth_, duration),
                          LaneDrawings::speedLabels(project, contentWidth_, duration),
                          LaneDrawings::splitMarks(project, contentWidth_, duration));
    videoMarks_->raise();
    playhead_->raise();
    placePlayhead();
}

QWidget* EditorTimeline::makeRow(Lane lane)
{
    switch (lane) {
    case Lane::zoom: {
        auto* row = new ZoomRow(
            [this](double x) {
                const auto zoom = LaneDrawings::zoomAt(session_.project().zooms, x, contentWidth_, session_.duration());
                if (zoom)
                    ZoomFacet(session_).selectZoom(*zoom, true);
            },
            [this](int step) {
                const ZoomFacet zooms(session_);
                if (!zooms.selectedZoomID() && !zooms.project().zooms.isEmpty())
                    zooms.selectZoom(zooms.sortedZooms().first().id, true);
                else
                    zooms.selectAdjacentZoom(step);
            },
            content_);
        new TimelineZoomLane(session_, row);
        return row;
    }
    case Lane::audio: {
        auto* row = new AudioRow([this](double fraction) { session_.seek(session_.duration() * fraction); }, content_);
        addSoundMenu(row);
        return row;
    }
    case Lane::music: {
        auto* row = new MusicRow(content_);
        addSoundMenu(row);
        return row;
    }
    case Lane::captions:
        if (services_.captions)
            return made(services_.captions(session_, QString(), content_));
        break;
    case Lane::chapters:
        if (services_.chapters)
            return made(services_.chapters(session_, content_));
        break;
    case Lane::voiceover:
        if (services_.voiceover) {
            QWidget* row = made(services_.voiceover(session_, content_));
            addSoundMenu(row);
            return row;
        }
        break;
    case Lane::annotations:
        if (services_.annotations)
            return made(services_.annotations(session_, content_));
        break;
    case Lane::keyboard:
        return new TimelineKeyboardChips(session_, content_);
    case Lane::masks:
        return new TimelineMasksLane(session_, content_);
    case Lane::camera:
        if (services_.camera)
            return made(services_.camera(session_, content_));
        break;
    default:
        break;
    }
    return new LaneBackground(content_);
}

// A factory that made nothing leaves the lane's background.
QWidget* EditorTimeline::made(TimelineLaneView* row)
{
    if (!row)
        return new LaneBackground(content_);
    row->setParent(content_);
    return row;
}

// The sound rows open the audio workshop from their context menu.
void EditorTimeline::addSoundMenu(QWidget* row)
{
    auto* open = new QAction(tr("Ton-Werkstatt öffnen"), row);
    connect(open, &QAction::triggered, this, [this] {
        if (services_.openWindow)
            services_.openWindow(WindowId::audio);
    });
    row->addAction(open);
    row->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void EditorTimeline::placePlayhead()
{
    const double x = TimelineLayout::playheadX(session_.position(), session_.duration(), contentWidth_);
    playhead_->setGeometry(int(std::lround(x)), 0, 1, content_->height());
}

} // namespace vido

#include "moc_EditorTimeline.cpp"
