// The editor timeline with a one-hour project (the one-hour project plus its
// click zooms, Ctrl on every seventh key, 200 covers, 100 cuts, 50 labelled
// speed sections, 120,000 peaks, its captions with an English translation,
// each a row of cues, and a camera row of 50 layout changes, half of them
// animated, with 600 avoidance markers), 1920 pixels wide on an X display:
// frames per second of a scroll over the hour at scale 12 (40 pixels a
// frame) and of a zoom gesture (1 → 12 → 1 by ×1.25, then 120 fine steps),
// each frame painted and synced to the server, beside a bare widget that
// paints the same shapes straight away. Targets: ≥ 60 fps and a frame time
// ≤ 1.5× the bare widget's.
// The filmstrip of a one-hour 2880 × 1800 60 fps take: cold pictures per
// second beside one ffmpeg call per picture (target ≥ 3×), the warm load,
// and the memory of pictures and tiles with every tile of scale 12 drawn.
//   bench_timeline <one-hour take>   (on an X display)
#include "HourLongProject.h"
#include "TranslatedHour.h"
#include "audio/session/AudioAnalysisPart.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/ui/CameraLaneLayout.h"
#include "camera/ui/TimelineCameraLane.h"
#include "editor/session/EditorSession.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/timeline/FilmstripCells.h"
#include "editor/timeline/LaneDrawings.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/TimelineFilmstrip.h"
#include "editor/timeline/TimelineLayout.h"
#include "editor/timeline/base/TimelineMetrics.h"
#include "editor/timeline/base/TimelineThumbnails.h"
#include "model/AutoZoom.h"
#include "platform/input/KeyCodes.h"
#include "speech/captions/ui/CaptionLane.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <xcb/xcb.h>

using namespace vido;
using Lane = TimelineLayout::Lane;

namespace {

constexpr double hour = 3600;
constexpr int windowWidth = 1920;
constexpr int windowHeight = 300;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

EditingProject benchProject()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EditingProject project = bench::translatedHour();
    project.zooms = AutoZoom::clickSegments(project.clicks);
    int keys = 0;
    for (RecordedInputEvent& event : project.input->events)
        if (event.kind == RecordedInputEvent::Kind::keyDown && ++keys % 7 == 0)
            event.modifiers |= ModifierFlag::control;
    QList<CoverRegion> covers;
    for (int i = 0; i < 200; ++i) {
        CoverRegion cover;
        cover.start = i * 18.0;
        cover.end = cover.start + 6;
        cover.x = unit(random) * 0.8;
        cover.y = unit(random) * 0.8;
        cover.width = cover.height = 0.1;
        covers.append(cover);
    }
    project.covers = covers;
    QList<CutRange> cuts;
    for (int i = 0; i < 100; ++i)
        cuts.append({Uuid::create(), i * 36.0 + 10, i * 36.0 + 13});
    project.cuts = cuts;
    QList<SpeedSection> speed;
    for (int i = 0; i < 50; ++i)
        speed.append({i * 72.0 + 20, i * 72.0 + 30, 2, QStringLiteral("Auto: Tippen")});
    project.speed = speed;
    CameraPlacement camera;
    QList<CameraScene> scenes;
    for (int i = 0; i < 50; ++i) {
        CameraScene scene;
        scene.id = Uuid::create();
        scene.time = i * 72.0 + 40;
        scene.layout = i % 2 ? CameraLayout::pictureInPicture : CameraLayout::split;
        scene.transition = i % 2 ? CameraScene::Transition::cut : CameraScene::Transition::morph;
        if (i % 2 == 0)
            scene.transitionDuration = 0.45;
        scenes.append(scene);
    }
    camera.scenes = scenes;
    project.camera = camera;
    return project;
}

QList<SmartCameraPath::Marker> benchMarkers()
{
    QList<SmartCameraPath::Marker> markers;
    for (int i = 0; i < 600; ++i)
        markers.append({i * 6.0 + 1, allCases<CameraAnchor>()[size_t(i % 9)], i % 10 == 0});
    return markers;
}

AudioOverview benchOverview()
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    AudioOverview overview;
    overview.peaks.reserve(120000);
    for (int i = 0; i < 120000; ++i)
        overview.peaks.append(unit(random));
    for (int i = 0; i < 300; ++i)
        overview.pauses.append({i * 12.0 + 3, i * 12.0 + 4.5});
    return overview;
}

// One frame: the pending syncs and paints run, then a round trip makes sure
// the server has drawn what was sent.
void present()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Seconds per frame of `frames` steps.
double perFrame(int frames, const std::function<void(int)>& step)
{
    present();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        step(i);
        present();
    }
    return seconds(start) / frames;
}

QList<double> zoomGesture()
{
    QList<double> scales;
    double scale = 1;
    while (scale < 12)
        scales.append(scale = TimelineMetrics::clampScale(scale, 1.25));
    while (scale > 1)
        scales.append(scale = TimelineMetrics::clampScale(scale, 0.8));
    for (int i = 0; i < 120; ++i)
        scales.append(scale = TimelineMetrics::clampScale(scale, i < 60 ? 1.02 : 1 / 1.02));
    return scales;
}

// A caption cue as its row draws it: source seconds and one line of text.
struct CueBlock {
    double start = 0;
    double end = 0;
    QString text;
};

// The cues of each caption row, the untranslated ones first, once built.
QList<QList<CueBlock>> captionRows(EditorTimeline& timeline)
{
    QList<QList<CueBlock>> rows;
    for (CaptionLane* lane : timeline.findChildren<CaptionLane*>()) {
        QSignalSpy rebuilt(lane, &CaptionLane::rebuilt);
        if (lane->cues().isEmpty() && !rebuilt.wait(60000))
            std::exit(1);
        QList<CueBlock> blocks;
        for (const CaptionCue& cue : lane->cues()) {
            const auto [start, end] = lane->anchors(cue);
            blocks.append({start, end, cue.text().replace(QLatin1Char('\n'), QLatin1Char(' '))});
        }
        rows.append(blocks);
    }
    return rows;
}

// The same shapes as the timeline, painted straight from the project's
// values on every paint: labels, ruler, filmstrip, export bands, speed
// labels, split points, waveform, pauses, caption cues, row grounds and the playhead.
class BareTimeline : public QWidget {
public:
    BareTimeline(const EditingProject& project, const AudioOverview& overview, std::vector<QImage> frames,
                 QList<Lane> lanes, QList<QList<CueBlock>> captions, QList<SmartCameraPath::Marker> markers)
        : project_(project)
        , overview_(overview)
        , frames_(std::move(frames))
        , lanes_(std::move(lanes))
        , captions_(std::move(captions))
        , markers_(std::move(markers))
    {
        setScale(1);
    }

    void setScale(double scale)
    {
        contentWidth_ = TimelineLayout::contentWidth(windowWidth, scale);
        bands_ = LaneDrawings::exportBands(project_, hour, contentWidth_, hour);
        labels_ = LaneDrawings::speedLabels(project_, contentWidth_, hour);
        splits_ = LaneDrawings::splitMarks(project_, contentWidth_, hour);
        columns_ = LaneDrawings::waveformColumns(overview_.peaks, contentWidth_, Theme::Timeline::audioLaneHeight);
        pauses_ = LaneDrawings::pauseBands(overview_.pauses, contentWidth_, hour);
        camera_ = CameraLaneLayout::layout(*project_.camera->scenes, project_.camera->layoutAt(0), contentWidth_, hour,
                                           nullptr, [](double) { return 1.0; }, markers_);
        update();
    }
    void setOffset(int offset)
    {
        offset_ = offset;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setRenderHint(QPainter::Antialiasing);
        const double left = Theme::Timeline::labelWidth + Theme::Space::ten;
        double y = Theme::Timeline::rulerHeight + Theme::Space::four;
        painter.setFont(Theme::TypeScale::caption.font());
        for (const Lane lane : lanes_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::Editor::accentLight);
            painter.drawEllipse(QRectF(0, y + TimelineLayout::rowHeight(lane) / 2 - 3, 6, 6));
            painter.setPen(Theme::textSecondary);
            painter.drawText(QRectF(12, y, 80, TimelineLayout::rowHeight(lane)), Qt::AlignVCenter,
                             TimelineLayout::title(lane));
            y += TimelineLayout::rowHeight(lane) + Theme::Space::four;
        }
        painter.setClipRect(QRectF(left, 0, width() - left, height()));
        painter.translate(left - offset_, 0);
        const double from = offset_;
        const double to = offset_ + width() - left;

        const int intervals = TimelineLayout::rulerIntervals(contentWidth_);
        painter.setPen(Theme::textSecondary);
        for (int i = 0; i <= intervals; ++i) {
            const double x = contentWidth_ * i / intervals;
            if (x >= from - 60 && x <= to + 60)
                painter.drawText(QPointF(x - (i == intervals ? 30 : 0), 14), TimelineLayout::rulerLabel(hour, i, intervals));
        }
        y = Theme::Timeline::rulerHeight + Theme::Space::four;
        for (const Lane lane : lanes_) {
            const double h = TimelineLayout::rowHeight(lane);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(Theme::elevated.red(), Theme::elevated.green(), Theme::elevated.blue(), 173));
            painter.drawRoundedRect(QRectF(std::max(from - 8, 0.0), y, std::min(to + 8, contentWidth_) - std::max(from - 8, 0.0), h), 4, 4);
            if (lane == Lane::video)
                paintVideo(painter, y, from, to);
            else if (lane == Lane::audio)
                paintAudio(painter, y, from, to);
            else if (lane == Lane::captions && !captions_.isEmpty())
                paintCaptions(painter, captions_.front(), true, y, from, to);
            else if (lane == Lane::camera)
                paintCamera(painter, y, from, to);
            y += h + Theme::Space::four;
        }
        for (qsizetype i = 1; i < captions_.size(); ++i) {
            paintCaptions(painter, captions_[i], false, y, from, to);
            y += Theme::Timeline::laneHeight + Theme::Space::four;
        }
        painter.fillRect(QRectF(contentWidth_ * 0.25, 0, 1, y), Theme::textPrimary);
    }

private:
    void paintVideo(QPainter& painter, double y, double from, double to)
    {
        const double h = Theme::Timeline::videoLaneHeight;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double cell = contentWidth_ / double(frames_.size());
        for (size_t i = size_t(std::max(0.0, from / cell)); i < frames_.size() && cell * double(i) < to; ++i) {
            const QRectF box(cell * double(i), y, std::max(cell - Theme::Space::two, 1.0), h);
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            painter.drawImage(coverRect(frames_[i].size(), box), frames_[i]);
            painter.restore();
        }
        painter.restore();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Theme::success.red(), Theme::success.green(), Theme::success.blue(), 59));
        for (const LaneDrawings::Band& band : bands_)
            if (band.x < to && band.x + band.width > from)
                painter.drawRoundedRect(QRectF(band.x, y, band.width, h), 4, 4);
        painter.setFont(Theme::TypeScale::micro.font());
        for (const LaneDrawings::Label& label : labels_) {
            if (label.band.x >= to || label.band.x + label.band.width <= from)
                continue;
            const QRectF box(label.band.x, y + 14, label.band.width, 16);
            painter.fillRect(box, QColor(Theme::warning.red(), Theme::warning.green(), Theme::warning.blue(), 140));
            painter.setPen(Theme::textPrimary);
            painter.drawText(box, Qt::AlignCenter, label.text);
        }
        for (const double x : splits_)
            if (x >= from && x <= to)
                painter.fillRect(QRectF(x, y, 1, h), Theme::white(0.62));
    }

    void paintAudio(QPainter& painter, double y, double from, double to)
    {
        const double middle = y + Theme::Timeline::audioLaneHeight / 2;
        QPainterPath wave;
        for (const LaneDrawings::WaveColumn& column : columns_) {
            if (column.x < from || column.x > to)
                continue;
            wave.moveTo(column.x, middle - column.halfHeight);
            wave.lineTo(column.x, middle + column.halfHeight);
        }
        painter.strokePath(wave, QPen(Theme::success, 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Theme::accent.red(), Theme::accent.green(), Theme::accent.blue(), 122));
        for (const LaneDrawings::Band& pause : pauses_)
            if (pause.x < to && pause.x + pause.width > from)
                painter.drawRoundedRect(QRectF(pause.x, y, pause.width, Theme::Timeline::audioLaneHeight), 2, 2);
    }

    void paintCamera(QPainter& painter, double y, double from, double to)
    {
        const double h = Theme::Timeline::laneHeight;
        painter.setFont(Theme::TypeScale::caption.font());
        for (const CameraLaneLayout::Block& block : camera_.blocks) {
            const QRectF box(block.x, y, block.width, h);
            if (box.right() < from || box.left() > to)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(64, 138, 255, 69));
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(Theme::textPrimary);
            painter.drawText(box, Qt::AlignCenter,
                             painter.fontMetrics().elidedText(block.title, Qt::ElideRight, int(std::max(block.width - 4, 0.0))));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::white(0.75));
        for (const CameraLaneLayout::Handle& handle : camera_.handles)
            if (handle.x >= from - 10 && handle.x <= to)
                painter.drawRoundedRect(QRectF(handle.x, y, CameraLaneLayout::handleWidth, h), 2, 2);
        const QPixmap symbol = symbolPixmap(QStringLiteral("arrow.left.and.right"), 9, Theme::textPrimary, devicePixelRatioF());
        for (const CameraLaneLayout::Marker& marker : camera_.markers) {
            if (marker.x < from - 15 || marker.x > to)
                continue;
            const QRectF box(marker.x, y + (h - 15) / 2, 15, 15);
            painter.setBrush(QColor(0, 0, 0, 189));
            painter.drawRoundedRect(box, 3, 3);
            painter.drawPixmap(box.adjusted(3, 3, -3, -3).toRect(), symbol);
        }
    }

    void paintCaptions(QPainter& painter, const QList<CueBlock>& cues, bool handles, double y, double from, double to)
    {
        const double h = Theme::Timeline::laneHeight;
        painter.setFont(Theme::TypeScale::micro.font());
        for (const CueBlock& cue : cues) {
            const double x = cue.start * contentWidth_ / hour;
            const QRectF block(x, y, std::max((cue.end - cue.start) * contentWidth_ / hour, 4.0), h);
            if (block.right() < from || block.left() > to)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(Theme::accent.red(), Theme::accent.green(), Theme::accent.blue(), 122));
            painter.drawRoundedRect(block, 3, 3);
            QRectF text = block;
            if (handles) {
                painter.setBrush(Theme::white(0.75));
                painter.drawRoundedRect(QRectF(block.left() + 1.5, block.center().y() - 5.5, 2, 11), 1, 1);
                painter.drawRoundedRect(QRectF(block.right() - 3.5, block.center().y() - 5.5, 2, 11), 1, 1);
                text.adjust(5, 0, -5, 0);
            }
            painter.setPen(Theme::onAccent);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(cue.text, Qt::ElideRight, int(std::max(text.width(), 0.0))));
        }
    }

    const EditingProject& project_;
    const AudioOverview& overview_;
    std::vector<QImage> frames_;
    QList<Lane> lanes_;
    QList<QList<CueBlock>> captions_;
    double contentWidth_ = 1;
    int offset_ = 0;
    QList<LaneDrawings::Band> bands_;
    QList<LaneDrawings::Label> labels_;
    QList<double> splits_;
    QList<LaneDrawings::WaveColumn> columns_;
    QList<LaneDrawings::Band> pauses_;
    QList<SmartCameraPath::Marker> markers_;
    CameraLaneLayout::Lane camera_;
};

QScrollBar* horizontalBar(EditorTimeline& timeline)
{
    for (QScrollArea* area : timeline.findChildren<QScrollArea*>())
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            return area->horizontalScrollBar();
    return nullptr;
}

void report(const char* name, double ours, double bare)
{
    std::printf("%-22s %7.1f fps (%5.2f ms)  bare %7.1f fps (%5.2f ms)  ratio %5.2f   target >= 60 fps, <= 1.5: %s\n",
                name, 1 / ours, ours * 1e3, 1 / bare, bare * 1e3, ours / bare,
                1 / ours >= 60 && ours / bare <= 1.5 ? "yes" : "no");
}

struct Filmstrip {
    std::vector<QImage> frames;
};

Filmstrip filmstrip(const QString& take, const QString& movie, const QString& scratch)
{
    const std::vector<double> times = TimelineThumbnails::frameTimes(hour);
    auto start = std::chrono::steady_clock::now();
    std::vector<QImage> frames = TimelineThumbnails::frames(movie, hour, {});
    const double cold = seconds(start);
    start = std::chrono::steady_clock::now();
    (void)TimelineThumbnails::frames(movie, hour, {});
    const double warm = seconds(start);

    start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < times.size(); ++i) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-nostdin", "-y", "-ss", QString::number(times[i]), "-i", take, "-frames:v", "1",
                      "-vf", "scale=190:107:force_original_aspect_ratio=decrease",
                      scratch + QStringLiteral("/%1.jpg").arg(i)});
        ffmpeg.waitForFinished(-1);
    }
    const double reference = seconds(start);
    const double count = double(times.size());
    std::printf("filmstrip cold         %7.1f pictures/s (%zu in %.2f s)  ffmpeg %7.1f pictures/s  ratio %5.2f   "
                "target >= 3: %s\n",
                double(frames.size()) / cold, frames.size(), cold, count / reference, reference / cold,
                reference / cold >= 3 ? "yes" : "no");
    std::printf("filmstrip warm         %7.1f pictures/s (%.1f ms)  %5.1f× the cold load\n", count / warm, warm * 1e3,
                cold / warm);
    return {std::move(frames)};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_timeline <one-hour take>\n");
        return 2;
    }
    const QString take = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Stunde.btlive"));
    QDir().mkpath(package);
    const QString movie = package + QStringLiteral("/recording.mp4");
    if (!QFile::link(take, movie))
        return 1;
    QDir().mkpath(dir.filePath(QStringLiteral("ffmpeg")));
    const Filmstrip strip = filmstrip(take, movie, dir.filePath(QStringLiteral("ffmpeg")));

    const EditingProject project = benchProject();
    const AudioOverview overview = benchOverview();
    EditorSession session;
    session.setProject(project);
    CameraFacet(session).camera().setCameraAvailable(true);
    SessionFacet(session).part<CameraPart>().setAvoidanceMarkers(benchMarkers());
    AudioAnalysisFacet(session).analysis().setAudioOverview(overview);
    session.setAudioTrackCount(1);
    session.setDuration(hour);
    session.setPosition(hour / 4);

    EditorTimelineServices rows;
    rows.captions = [](EditorSession& editor, const QString& language, QWidget* row) -> TimelineLaneView* {
        return new CaptionLane(editor, language, row);
    };
    rows.camera = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
        return new TimelineCameraLane(editor, row);
    };
    EditorTimeline timeline(session, rows);
    timeline.resize(windowWidth, windowHeight);
    timeline.move(0, 0);
    timeline.show();
    auto* filmstrip = timeline.findChild<TimelineFilmstrip*>();
    QSignalSpy loaded(filmstrip, &TimelineFilmstrip::framesLoaded);
    session.setUrl(movie);
    if (!loaded.wait(60000))
        return 1;
    present();
    QScrollBar* bar = horizontalBar(timeline);

    const QList<QList<CueBlock>> cueRows = captionRows(timeline);
    qsizetype cueCount = 0;
    for (const QList<CueBlock>& row : cueRows)
        cueCount += row.size();
    BareTimeline bare(project, overview, strip.frames, timeline.shownLanes(), cueRows,
                      CameraFacet(session).avoidanceMarkers());
    bare.resize(windowWidth, windowHeight);
    bare.move(0, 0);

    const QList<double> gesture = zoomGesture();
    const auto zoomOurs = [&](int i) { timeline.setScale(gesture[i]); };
    const auto zoomBare = [&](int i) { bare.setScale(gesture[i]); };
    timeline.setScale(12);
    present();
    const int scrollFrames = bar->maximum() / 40 + 1;
    const auto scrollOurs = [&](int i) { bar->setValue(i * 40); };
    const auto scrollBare = [&](int i) { bare.setOffset(i * 40); };

    // The hour scrolled once before timing fills every tile of scale 12.
    perFrame(scrollFrames, scrollOurs);
    const double ourScroll = perFrame(scrollFrames, scrollOurs);
    bar->setValue(0);
    timeline.setScale(1);
    const double ourZoom = perFrame(int(gesture.size()), zoomOurs);

    timeline.setScale(12);
    perFrame(scrollFrames, scrollOurs);
    qint64 tileBytes = 0;
    for (QWidget* child : timeline.findChildren<QWidget*>()) {
        if (auto* row = dynamic_cast<TiledRow*>(child))
            tileBytes += qint64(row->cachedTiles()) * qint64(TimelineMetrics::tileWidth) * row->height() * 4;
    }
    tileBytes += qint64(filmstrip->cachedTiles()) * qint64(TimelineMetrics::tileWidth) * filmstrip->height() * 4;
    qint64 frameBytes = 0;
    for (const QImage& frame : filmstrip->frames())
        frameBytes += frame.sizeInBytes();
    timeline.hide();

    bare.show();
    bare.setScale(12);
    present();
    const double bareScroll = perFrame(scrollFrames, scrollBare);
    bare.setOffset(0);
    bare.setScale(1);
    const double bareZoom = perFrame(int(gesture.size()), zoomBare);

    std::printf("rows: %lld and %lld caption translations, content width at scale 12: %.0f px, %d scroll frames, %lld zoom frames\n",
                qlonglong(timeline.shownLanes().size()), qlonglong(project.captionTranslations->size()), TimelineLayout::contentWidth(windowWidth, 12), scrollFrames, qlonglong(gesture.size()));
    std::printf("caption rows: %lld, %lld cues, drawn in both frames below\n", qlonglong(cueRows.size()), qlonglong(cueCount));
    report("scroll at scale 12", ourScroll, bareScroll);
    report("zoom gesture", ourZoom, bareZoom);
    std::printf("memory at scale 12     pictures %.1f MB (%zu), tiles %.1f MB\n", frameBytes / 1e6,
                filmstrip->frames().size(), tileBytes / 1e6);
    return 0;
}
