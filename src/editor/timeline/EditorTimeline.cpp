#include "editor/timeline/EditorTimeline.h"

#include "editor/session/EditorSession.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/TimelineFilmstrip.h"
#include "editor/timeline/TimelineKeyboardChips.h"
#include "editor/timeline/TimelineMasksLane.h"
#include "editor/timeline/TimelineRuler.h"
#include "editor/timeline/TimelineZoomLane.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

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

QColor dotColor(Lane lane)
{
    return lane == Lane::audio ? Theme::success : Theme::Editor::accentLight;
}

} // namespace

EditorTimeline::EditorTimeline(EditorSession& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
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
    content_ = new QWidget;
    horizontal_->setWidget(content_);
    row->addWidget(horizontal_, 1, Qt::AlignTop);
    outer_->setWidget(inner);

    ruler_ = new TimelineRuler([this](double seconds) { session_.seek(seconds); }, content_);
    filmstrip_ = new TimelineFilmstrip(content_);
    videoMarks_ = new VideoMarksRow(content_);
    playhead_ = new QWidget(content_);
    playhead_->setAttribute(Qt::WA_TransparentForMouseEvents);
    playhead_->setAutoFillBackground(true);
    QPalette palette = playhead_->palette();
    palette.setColor(QPalette::Window, Theme::textPrimary);
    playhead_->setPalette(palette);

    for (auto signal : {&EditorSessionState::projectChanged, &EditorSessionState::urlChanged,
                        &EditorSessionState::durationChanged, &EditorSessionState::audioTrackCountChanged,
                        &EditorSessionState::cameraAvailableChanged, &EditorSessionState::audioOverviewChanged})
        connect(&session_, signal, this, &EditorTimeline::scheduleSync);
    connect(&session_, &EditorSessionState::positionChanged, this, &EditorTimeline::placePlayhead);
    sync();
}

void EditorTimeline::setScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    scheduleSync();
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

QStringList EditorTimeline::translationLanguages() const
{
    QStringList languages;
    for (const CaptionTranslation& translation : session_.project().captionTranslations.value_or(QList<CaptionTranslation>{}))
        languages.append(QJsonDocument::fromJson(translation.encoded()).object().value("language").toString());
    return languages;
}

void EditorTimeline::sync()
{
    if (session_.url() != url_) {
        url_ = session_.url();
        requested_.clear();
    }
    const EditingProject& project = session_.project();
    const TimelineLayout::SourceFacts facts{session_.cameraAvailable(), session_.audioTrackCount(),
                                            project.transcript && !project.transcript->isEmpty()};
    shown_ = TimelineLayout::shownLanes(TimelineLayout::lanesWithContent(project, facts), requested_);
    const QStringList translations = translationLanguages();
    contentWidth_ = TimelineLayout::contentWidth(width(), scale_);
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
            labelLayout_->insertWidget(at++, label);
            rowLabels_.push_back(label);
        }
        for (QWidget* row : rows_)
            delete row;
        rows_.clear();
        for (const Lane lane : shown_)
            if (lane != Lane::video)
                rows_.push_back(makeRow(lane));
        for (qsizetype i = 0; i < translations.size(); ++i)
            rows_.push_back(new LaneBackground(content_));
        builtLanes_ = shown_;
        builtTranslations_ = translations;
    }
    addLane_->setVisible(!TimelineLayout::hiddenLanes(shown_).isEmpty());

    const int w = int(std::ceil(contentWidth_));
    content_->setFixedSize(w, int(std::ceil(contentHeight)));
    horizontal_->setFixedHeight(int(std::ceil(contentHeight)) + horizontal_->horizontalScrollBar()->sizeHint().height());
    updateGeometry();
    ruler_->setGeometry(0, 0, w, int(Theme::Timeline::rulerHeight));
    ruler_->setDuration(session_.duration());
    double y = Theme::Timeline::rulerHeight + Theme::Space::four;
    size_t next = 0;
    for (const Lane lane : shown_) {
        const double height = TimelineLayout::rowHeight(lane);
        QWidget* row = lane == Lane::video ? filmstrip_ : rows_[next++];
        row->setGeometry(0, int(y), w, int(height));
        row->show();
        if (lane == Lane::video)
            videoMarks_->setGeometry(row->geometry());
        else if (auto* audio = dynamic_cast<AudioRow*>(row))
            audio->setOverview(session_.audioOverview(), session_.duration());
        else if (auto* music = dynamic_cast<MusicRow*>(row))
            music->setTitle(project.music ? std::optional(project.music->title) : std::nullopt);
        y += height + Theme::Space::four;
    }
    for (; next < rows_.size(); ++next) {
        rows_[next]->setGeometry(0, int(y), w, int(Theme::Timeline::laneHeight));
        rows_[next]->show();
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
                    session_.selectZoom(*zoom, true);
            },
            [this](int step) {
                if (!session_.selectedZoomID() && !session_.project().zooms.isEmpty())
                    session_.selectZoom(session_.sortedZooms().first().id, true);
                else
                    session_.selectAdjacentZoom(step);
            },
            content_);
        new TimelineZoomLane(session_, row);
        return row;
    }
    case Lane::audio:
        return new AudioRow([this](double fraction) { session_.seek(session_.duration() * fraction); }, content_);
    case Lane::music:
        return new MusicRow(content_);
    case Lane::keyboard:
        return new TimelineKeyboardChips(session_, content_);
    case Lane::masks:
        return new TimelineMasksLane(session_, content_);
    default:
        return new LaneBackground(content_);
    }
}

void EditorTimeline::placePlayhead()
{
    const double x = TimelineLayout::playheadX(session_.position(), session_.duration(), contentWidth_);
    playhead_->setGeometry(int(std::lround(x)), 0, 1, content_->height());
}

} // namespace vido
