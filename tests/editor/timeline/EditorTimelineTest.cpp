#include "editor/timeline/EditorTimeline.h"

#include "audio/session/AudioAnalysisPart.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ZoomPart.h"
#include "editor/timeline/ActionTitled.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/TimelineFilmstrip.h"
#include "editor/timeline/TimelineRuler.h"
#include "ui/theme/Theme.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vido;
using Lane = TimelineLayout::Lane;

namespace {

QAction* laneAction(EditorTimeline& timeline, const QString& title)
{
    return test::actionTitled(timeline.addLaneActions(), title);
}

// The rows carry no meta-object of their own, so findChild cannot tell them apart.
template <typename Row>
Row* rowOf(EditorTimeline& timeline)
{
    for (QWidget* child : timeline.findChildren<QWidget*>())
        if (auto* row = dynamic_cast<Row*>(child))
            return row;
    return nullptr;
}

// The 1-pixel line that lets the pointer through.
QWidget* playheadOf(EditorTimeline& timeline)
{
    for (QWidget* child : timeline.findChildren<QWidget*>())
        if (child->width() == 1 && child->testAttribute(Qt::WA_TransparentForMouseEvents))
            return child;
    return nullptr;
}

// The 5 s barcode movie copied into a fresh package.
QString packageMovie(const QString& name)
{
    const QString package = test::scratchFolder() + "/" + name + ".btlive";
    QDir().mkpath(package);
    const QString movie = package + "/recording.mp4";
    QFile::copy(test::fixturePath(test::Fixture::barcode60), movie);
    return movie;
}

// A row of another subsystem's lane that remembers what the timeline told it.
class RecordingLaneView : public TimelineLaneView {
public:
    explicit RecordingLaneView(QString language)
        : language(std::move(language))
    {
    }
    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override
    {
        geometry = {contentWidth, duration, laneHeight};
    }
    QString language;
    std::array<double, 3> geometry{};
};

} // namespace

TEST(EditorTimeline, RowsSizesAndRequestedLanesFollowTheSession)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(60);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline.shownLanes(), QList<Lane>{Lane::video});
    EXPECT_EQ(timeline.contentSize(), QSize(500, 67));
    EXPECT_EQ(timeline.addLaneActions().size(), 10);

    QAction* camera = laneAction(timeline, "Kamera");
    ASSERT_NE(camera, nullptr);
    camera->trigger();
    session.setAudioTrackCount(1);
    QTest::qWait(1);
    EXPECT_EQ(timeline.shownLanes(), (QList<Lane>{Lane::video, Lane::camera, Lane::audio}));
    EXPECT_EQ(timeline.contentSize().height(), 67 + 28 + 44);

    timeline.setScale(2);
    QTest::qWait(1);
    EXPECT_EQ(timeline.contentSize().width(), 1000);

    session.setUrl(QStringLiteral("/nowhere/b.mp4"));
    QTest::qWait(1);
    EXPECT_EQ(timeline.shownLanes(), (QList<Lane>{Lane::video, Lane::audio})) << "a new movie drops requested lanes";
}

// At scale 1 the recording's end meets the right edge of what can be seen,
// with and without the vertical bar that tall lanes bring.
TEST(EditorTimeline, AtScaleOneTheContentFillsTheViewBesideTheLabels)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(60);
    EditingProject project;
    project.input.emplace();
    project.input->keyboardMode = KeyboardRecordingMode::all;
    project.covers = QList<CoverRegion>{CoverRegion{}};
    session.setProject(project);
    session.setAudioTrackCount(1);
    EditorTimeline timeline(session);
    timeline.show();
    const QList<QScrollArea*> areas = timeline.findChildren<QScrollArea*>();
    ASSERT_EQ(areas.size(), 2);
    QScrollArea* outer = areas[0]->isAncestorOf(areas[1]) ? areas[0] : areas[1];
    QScrollArea* lanes = outer == areas[0] ? areas[1] : areas[0];
    for (const int height : {400, 120}) {
        SCOPED_TRACE(height);
        timeline.resize(900, height);
        QTest::qWait(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(outer->verticalScrollBar()->isVisible(), height == 120);
        const int contentRight = lanes->widget()->mapTo(&timeline, QPoint(lanes->widget()->width(), 0)).x();
        const int viewRight = outer->viewport()->mapTo(&timeline, QPoint(outer->viewport()->width(), 0)).x();
        EXPECT_EQ(contentRight, viewRight);
        EXPECT_FALSE(lanes->horizontalScrollBar()->isVisible());
    }
}

TEST(EditorTimeline, ThePlayheadStaysWithinTheContent)
{
    EditorSession session;
    session.setDuration(60);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QCoreApplication::processEvents();
    QWidget* playhead = playheadOf(timeline);
    ASSERT_NE(playhead, nullptr);
    struct Case {
        double position;
        int x;
    };
    for (const Case& c : {Case{30, 250}, Case{90, 500}, Case{-5, 0}}) {
        session.setPosition(c.position);
        EXPECT_EQ(playhead->x(), c.x) << c.position;
    }
}

TEST(EditorTimeline, TheVideoRowFillsWithTheMoviesPictures)
{
    const QString movie = packageMovie("timeline");
    const QString package = QFileInfo(movie).path();
    EditorSession session;
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    auto* strip = timeline.findChild<TimelineFilmstrip*>();
    ASSERT_NE(strip, nullptr);
    QSignalSpy loaded(strip, &TimelineFilmstrip::framesLoaded);
    session.setUrl(movie);
    session.setDuration(3.2);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(loaded.count(), 1) << "url and duration of one turn start one load";
    EXPECT_EQ(strip->frames().size(), 4u);
    EXPECT_EQ(strip->geometry(), QRect(0, 23, 500, 44));
    EXPECT_EQ(QDir(package + "/.timeline-v1").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST(EditorTimeline, LaneRowsDrawTheirDataAndAct)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(100);
    EditingProject project = session.project();
    project.inPoint = 10;
    project.outPoint = 20;
    ZoomSegment early;
    early.start = 0;
    early.duration = 50;
    ZoomSegment late;
    late.start = 40;
    late.duration = 20;
    project.zooms = {early, late};
    project.music = BackgroundMusic();
    project.music->title = QStringLiteral("Bett");
    session.setProject(project);
    QList<float> peaks(500, 0.f);
    peaks[0] = 1.f;
    AudioOverview overview;
    overview.peaks = peaks;
    overview.pauses = {{12, 14}, {50, 60}};
    AudioAnalysisFacet(session).analysis().setAudioOverview(overview);
    session.setAudioTrackCount(1);
    EditorTimeline timeline(session);
    timeline.resize(602, 400);
    timeline.show();
    QTest::qWait(1);

    auto* marks = rowOf<VideoMarksRow>(timeline);
    auto* audio = rowOf<AudioRow>(timeline);
    auto* music = rowOf<MusicRow>(timeline);
    auto* zoom = rowOf<ZoomRow>(timeline);
    ASSERT_TRUE(marks && audio && music && zoom);
    const QWidget* strip = rowOf<TimelineFilmstrip>(timeline);
    EXPECT_GT(strip->parentWidget()->grab(strip->geometry()).toImage().pixelColor(250, 22).alpha(), 0)
        << "the video lane shows its background where no frame decodes";
    const QImage video = marks->grab().toImage();
    EXPECT_GT(video.pixelColor(75, 22).alpha(), 0) << "export range 10…20 s at CW 500 is tinted";
    EXPECT_NE(video.pixelColor(75, 22), video.pixelColor(40, 22)) << "before the in point stays clear";
    const QImage wave = audio->grab().toImage();
    EXPECT_GT(wave.pixelColor(0, 20).green(), wave.pixelColor(0, 3).green()) << "the loud first column";
    EXPECT_GT(wave.pixelColor(65, 20).blue(), wave.pixelColor(150, 20).blue()) << "the silence 12…14 s";
    EXPECT_EQ(wave.pixelColor(275, 20), wave.pixelColor(150, 20)) << "the pause 50…60 s lies outside the export";
    EXPECT_NE(music->grab().toImage().pixelColor(250, 12), QColor(Theme::elevated)) << "the bed's band";
    EXPECT_EQ(audio->accessibleName(), "Audio-Wellenform mit markierten stillen Stellen");
    EXPECT_EQ(zoom->accessibleName(), "Zoom-Spur");

    ZoomPart& zooms = SessionFacet(session).part<ZoomPart>();
    QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(225, 10));
    EXPECT_EQ(zooms.selectedZoomID(), late.id) << "where both overlap the later one wins";
    QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(zooms.selectedZoomID(), late.id) << "a gap leaves the selection";
    zooms.setSelectedZoomID(std::nullopt);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(zoom, button, {}, QPoint(225, 10));
    EXPECT_EQ(zooms.selectedZoomID(), std::nullopt) << "only the primary button taps";

    QAccessibleInterface* zoomAccessible = QAccessible::queryAccessibleInterface(zoom);
    ASSERT_NE(zoomAccessible, nullptr);
    QAccessibleActionInterface* actions = zoomAccessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(zooms.selectedZoomID(), early.id);
    zooms.setSelectedZoomID(std::nullopt);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(zooms.selectedZoomID(), early.id) << "with nothing selected the first zoom is taken";

}

// Assistive technology that listens asks for every widget as it is parented,
// while the row is still being built; the first zoom lane answers all the
// same as the adjustable "Zoom-Spur".
TEST(EditorTimeline, TheFirstZoomLaneIsAdjustableWhenAskedForWhileBuilt)
{
    struct AskForEveryChild : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ChildAdded)
                if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                    QAccessible::queryAccessibleInterface(child);
            return false;
        }
    } listener;
    qApp->installEventFilter(&listener);
    EditorSession session;
    session.setDuration(60);
    EditingProject project = session.project();
    project.zooms = {ZoomSegment()};
    session.setProject(project);
    EditorTimeline timeline(session);
    qApp->removeEventFilter(&listener);
    ZoomRow* zoom = rowOf<ZoomRow>(timeline);
    ASSERT_NE(zoom, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(zoom);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Zoom-Spur");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
}

TEST(EditorTimeline, TheAudioRowSeeksOnPressAndDragWithinItsWidth)
{
    QList<double> fractions;
    AudioRow audio([&fractions](double fraction) { fractions.append(fraction); });
    audio.resize(500, 40);
    audio.show();
    QTest::mousePress(&audio, Qt::LeftButton, {}, QPoint(100, 20));
    for (const int x : {900, -30}) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(x, 20), audio.mapToGlobal(QPointF(x, 20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&audio, &drag);
    }
    QTest::mouseRelease(&audio, Qt::LeftButton, {}, QPoint(-30, 20));
    EXPECT_EQ(fractions, (QList<double>{0.2, 1, 0}));
}

TEST(EditorTimeline, RowsKeepTheirTilesUntilWhatTheyDrawChanges)
{
    MusicRow row;
    row.resize(1500, 24);
    row.setTitle(QStringLiteral("Bett"));
    const QImage direct = row.grab().toImage();
    EXPECT_EQ(row.cachedTiles(), 0) << "the first paint at a size, as in a zoom, keeps nothing";
    const QImage tiled = row.grab().toImage();
    for (const QPoint point : {QPoint(30, 12), QPoint(639, 12), QPoint(640, 12), QPoint(1490, 12), QPoint(1499, 0)}) {
        const QColor a = tiled.pixelColor(point);
        const QColor b = direct.pixelColor(point);
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 6)
            << "tiles draw the same picture, up to rounding, at " << point.x();
    }
    EXPECT_EQ(row.cachedTiles(), 3) << "640 + 640 + 220";
    row.setTitle(QStringLiteral("Bett"));
    EXPECT_EQ(row.cachedTiles(), 3) << "the same title keeps the pictures";
    row.setTitle(std::nullopt);
    EXPECT_EQ(row.cachedTiles(), 0);
    EXPECT_NE(row.grab().toImage().pixelColor(100, 12), direct.pixelColor(100, 12)) << "without a bed the band goes";
    row.resize(700, 24);
    row.grab();
    EXPECT_EQ(row.cachedTiles(), 0) << "a new width draws afresh";
    row.grab();
    EXPECT_EQ(row.cachedTiles(), 2);
}

// Zoom steps in quick succession show the rows' last pictures stretched;
// once the steps pause, the rows paint what a timeline at that scale paints.
TEST(EditorTimeline, AfterAZoomGestureTheRowsPaintAsAtThatScaleFromTheStart)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(100);
    EditingProject project = session.project();
    project.inPoint = 10;
    project.outPoint = 70;
    for (int i = 0; i < 12; ++i) {
        ZoomSegment zoom;
        zoom.start = i * 8.0;
        zoom.duration = 3 + i % 4;
        project.zooms.append(zoom);
    }
    project.speed = QList<SpeedSection>{{30, 45, 2, QStringLiteral("Auto: Tippen")}};
    project.splitPoints = QList<double>{25, 55.5};
    project.music = BackgroundMusic();
    project.music->title = QStringLiteral("Bett");
    session.setProject(project);
    AudioOverview overview;
    for (int i = 0; i < 700; ++i)
        overview.peaks.append(float((i * 37) % 100) / 100.f);
    overview.pauses = {{12, 14}, {50, 60}};
    AudioAnalysisFacet(session).analysis().setAudioOverview(overview);
    session.setAudioTrackCount(1);
    const auto stretchedRows = [](EditorTimeline& timeline) {
        int stretched = 0;
        for (QWidget* child : timeline.findChildren<QWidget*>())
            if (auto* row = dynamic_cast<TiledRow*>(child); row && row->stretched())
                ++stretched;
        return stretched;
    };

    EditorTimeline zoomed(session);
    zoomed.resize(602, 400);
    zoomed.show();
    QTest::qWait(1);
    double scale = 1;
    for (const double factor : {1.25, 1.25, 1.25, 0.8, 1.25}) {
        zoomed.setScale(scale *= factor);
        QCoreApplication::processEvents();
        zoomed.grab();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return stretchedRows(zoomed) == 0; }, 5000))
        << "a pause in the steps repaints the stretched rows by itself";

    EditorTimeline fresh(session);
    fresh.resize(602, 400);
    fresh.show();
    fresh.setScale(scale);
    const auto barShows = [](EditorTimeline& timeline) {
        for (QScrollArea* area : timeline.findChildren<QScrollArea*>())
            if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                return area->horizontalScrollBar()->isVisible();
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return barShows(fresh) && barShows(zoomed); })) << "content wider than the view";
    fresh.grab();
    EXPECT_TRUE(zoomed.grab().toImage() == fresh.grab().toImage()) << "nothing of the stretched pictures is left";
}

TEST(EditorTimeline, OtherSubsystemsRowsComeFromTheirFactoriesOrShowTheBackground)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(0);
    EditingProject project = session.project();
    project.transcript = QList<TranscriptWord>{TranscriptWord::recognized("Hallo", {0, 0.5}, 0.9)};
    project.captionTranslations = QList<CaptionTranslation>{{"de", "en", {}, {}},
                                                            {"de", "fr", {}, {}}};
    session.setProject(project);
    EditorTimelineServices services;
    services.captions = [](EditorSession&, const QString& language, QWidget*) -> TimelineLaneView* {
        return new RecordingLaneView(language);
    };
    services.annotations = [](EditorSession&, QWidget*) -> TimelineLaneView* { return new RecordingLaneView("-"); };
    EditorTimeline timeline(session, services);
    timeline.resize(602, 400);
    timeline.show();
    QCoreApplication::processEvents();
    laneAction(timeline, "Kapitel")->trigger();
    laneAction(timeline, "Anmerkungen")->trigger();

    EXPECT_EQ(timeline.shownLanes(), (QList<Lane>{Lane::video, Lane::captions, Lane::chapters, Lane::annotations}));
    EXPECT_EQ(timeline.contentSize().height(), 67 + 3 * 28 + 2 * 28) << "two translation rows after the lanes";
    auto* captions = dynamic_cast<RecordingLaneView*>(timeline.row(Lane::captions));
    ASSERT_NE(captions, nullptr);
    EXPECT_EQ(captions->language, "") << "the untranslated captions";
    EXPECT_EQ(captions->geometry, (std::array<double, 3>{500, 0.001, 24})) << "rows get D of at least 0.001";
    EXPECT_EQ(dynamic_cast<TimelineLaneView*>(timeline.row(Lane::chapters)), nullptr) << "no factory: the background";
    ASSERT_NE(dynamic_cast<RecordingLaneView*>(timeline.row(Lane::annotations)), nullptr);

    QStringList translationRows;
    for (QWidget* child : timeline.findChildren<QWidget*>())
        if (auto* view = dynamic_cast<RecordingLaneView*>(child); view && !view->language.isEmpty() && view->language != "-")
            translationRows.append(QStringLiteral("%1@%2").arg(view->language).arg(view->y()));
    translationRows.sort();
    EXPECT_EQ(translationRows, (QStringList{"en@155", "fr@183"}));
    QStringList labels;
    for (QWidget* label : timeline.findChildren<QWidget*>())
        if (!label->toolTip().isEmpty())
            labels.append(label->accessibleName() + " " + label->toolTip());
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"EN Englisch", "FR Französisch"}));

    timeline.setScale(3);
    QTest::qWait(1);
    EXPECT_EQ(captions->geometry[0], 1500) << "a new scale reaches the rows";
}

TEST(EditorTimeline, TheSoundRowsOpenTheAudioWorkshop)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(10);
    EditingProject project = session.project();
    project.music = BackgroundMusic();
    session.setProject(project);
    session.setAudioTrackCount(1);
    QList<WindowId> opened;
    EditorTimelineServices services;
    services.openWindow = [&opened](WindowId id) { opened.append(id); };
    services.voiceover = [](EditorSession&, QWidget*) -> TimelineLaneView* { return new RecordingLaneView("-"); };
    EditorTimeline timeline(session, services);
    timeline.resize(602, 400);
    timeline.show();
    QCoreApplication::processEvents();
    laneAction(timeline, "Sprachkommentar")->trigger();
    laneAction(timeline, "Tastatur")->trigger();

    for (const Lane lane : {Lane::audio, Lane::voiceover, Lane::music}) {
        QWidget* row = timeline.row(lane);
        ASSERT_NE(row, nullptr) << TimelineLayout::title(lane).toStdString();
        ASSERT_EQ(row->actions().size(), 1) << TimelineLayout::title(lane).toStdString();
        EXPECT_EQ(row->actions().first()->text(), "Ton-Werkstatt öffnen");
        EXPECT_EQ(row->contextMenuPolicy(), Qt::ActionsContextMenu);
        row->actions().first()->trigger();
    }
    EXPECT_EQ(opened, (QList<WindowId>{WindowId::audio, WindowId::audio, WindowId::audio}));
    EXPECT_TRUE(timeline.row(Lane::keyboard)->actions().isEmpty());
    EXPECT_TRUE(timeline.row(Lane::video)->actions().isEmpty());

    QList<double> seeks;
    AudioRow audio([&seeks](double fraction) { seeks.append(fraction); });
    audio.resize(500, 40);
    QTest::mousePress(&audio, Qt::RightButton, {}, QPoint(100, 20));
    EXPECT_TRUE(seeks.isEmpty()) << "the menu's button does not seek";
}

TEST(EditorTimeline, RulerPlayheadAndVideoRowAreHiddenFromAssistiveTechnology)
{
    EditorSession session;
    session.setDuration(10);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QCoreApplication::processEvents();
    QWidget* playhead = playheadOf(timeline);
    const auto hidden = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible && accessible->state().invisible;
    };
    EXPECT_TRUE(hidden(timeline.findChild<TimelineRuler*>()));
    EXPECT_TRUE(hidden(playhead));
    EXPECT_TRUE(hidden(rowOf<VideoMarksRow>(timeline)));
    EXPECT_FALSE(hidden(timeline.findChild<QToolButton*>())) << "the add-lane button is not";
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(timeline.row(Lane::video));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->state().invisible);
}

// The real event loop: a session with the real preview player opens a
// package; the strip fills and a seek moves the playhead.
TEST(EditorTimelineOnAPackage, OpeningFillsTheStripAndASeekMovesThePlayhead)
{
    const QString movie = packageMovie("opened");
    EditorSessionServices services;
    services.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        return std::make_unique<EditorPlayback>(host);
    };
    EditorSession session(services);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QSignalSpy loaded(timeline.findChild<TimelineFilmstrip*>(), &TimelineFilmstrip::framesLoaded);
    QCoro::waitFor(session.open(movie));
    ASSERT_EQ(session.url(), movie);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(10000));
    EXPECT_FALSE(timeline.findChild<TimelineFilmstrip*>()->frames().empty());

    QWidget* playhead = playheadOf(timeline);
    ASSERT_NE(playhead, nullptr);
    session.seek(session.duration() / 2);
    QElapsedTimer waited;
    waited.start();
    while (std::abs(playhead->x() - 250) > 5 && waited.elapsed() < 10000)
        QTest::qWait(10);
    EXPECT_NEAR(playhead->x(), 250, 5) << "position " << session.position() << " of " << session.duration();
}
