#include "camera/render/CameraBubble.h"
#include "camera/render/CameraMotionCache.h"
#include "composition/MovieCaptions.h"
#include "export/types/SafeZones.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/FrameTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;
using Anchor = CameraAnchor;
using Layout = CameraPlacement::Layout;

namespace motion_cache_test {

const QRectF landscape(0, 0, 1920, 1080);

EditingProject avoiding(Anchor anchor = Anchor::bottomRight)
{
    EditingProject project;
    project.camera = CameraPlacement();
    project.camera->anchor = anchor;
    project.camera->smartFraming = CameraPlacement::SmartFraming::avoid;
    return project;
}

CameraScene sceneAt(double time, Layout layout)
{
    CameraScene scene;
    scene.time = time;
    scene.layout = layout;
    return scene;
}

// A path of `project` over `seconds` of output at 10 samples a second.
struct Plan {
    explicit Plan(EditingProject p, double seconds = 4, QRectF canvas = landscape)
        : project(std::move(p))
        , effects(project, std::nullopt, {})
        , timing({}, MediaTimeRange::fromSeconds(0, seconds))
        , canvas(canvas)
    {
    }
    CameraMotionCache::Request request(bool cutout = false) const
    {
        return {project, *project.camera, effects, framing, timing, cutout, captions, canvas, QSizeF(1920, 1080), step};
    }
    std::optional<SmartCameraPath> path(bool cutout = false, std::stop_token stop = {}) const
    {
        return CameraMotionCache::path(request(cutout), stop);
    }
    QPointF home(Anchor anchor) const
    {
        CameraPlacement placed = *project.camera;
        placed.anchor = anchor;
        return CameraBubble::rect(placed, std::nullopt, std::nullopt, canvas).topLeft();
    }

    EditingProject project;
    FrameEffects effects;
    VideoFraming framing;
    CursorTiming timing;
    QRectF canvas;
    const CaptionBurner* captions = nullptr;
    double step = 0.1;
};

// Whether the path ever leaves its home.
bool leavesHome(const SmartCameraPath& path, QPointF home) { return path.points.count(home) < path.points.size(); }

// A caption block that sits over the bottom-right corner the whole time.
class CornerCaption : public CaptionBurner {
public:
    explicit CornerCaption(QString signature)
        : signature_(std::move(signature))
    {
    }
    std::optional<QString> text(double) const override { return QStringLiteral("Hallo"); }
    void composite(ImageView, double) const override {}
    std::optional<QRectF> overlay(double) const override { return QRectF(1500, 40, 300, 120); }
    QString layoutSignature() const override { return signature_; }
    std::shared_ptr<const CaptionBurner> resized(QSize) const override { return nullptr; }

private:
    QString signature_;
};

std::stop_token stopped()
{
    static std::stop_source source;
    source.request_stop();
    return source.get_token();
}

} // namespace motion_cache_test

using namespace motion_cache_test;

TEST(CameraMotionCache, OnlyTheAvoidModeAndAUsedLayoutGetAPath)
{
    EditingProject project = avoiding();
    project.pointer = restingPointer(0, 4, 0.97, 0.97);
    {
        const Plan plan(project);
        const auto path = plan.path();
        ASSERT_TRUE(path);
        EXPECT_EQ(path->points.size(), 40);
        EXPECT_NE(path->points.first(), plan.home(Anchor::bottomRight)) << "the pointer rests on home";
        EXPECT_FALSE(plan.path(true)) << "the cut-out is never shown";
    }
    for (const auto mode : {CameraPlacement::SmartFraming::shrink, CameraPlacement::SmartFraming::off}) {
        EditingProject other = project;
        other.camera->smartFraming = mode;
        EXPECT_FALSE(Plan(other).path());
    }
    {
        // From 2 s the cut-out: each path steers only while its layout shows.
        EditingProject switching = project;
        switching.camera->scenes = QList<CameraScene>{sceneAt(2, Layout::cutout)};
        const Plan plan(switching);
        const auto bubble = plan.path(), cutout = plan.path(true);
        ASSERT_TRUE(bubble && cutout);
        EXPECT_NE(bubble->points.first(), plan.home(Anchor::bottomRight));
        EXPECT_EQ(cutout->points.first(), plan.home(Anchor::bottomRight));
        ASSERT_FALSE(cutout->markers.isEmpty());
        EXPECT_NEAR(cutout->markers.first().time, 2, 1e-9) << "as soon as the cut-out shows";
    }
    {
        Plan empty(project, 0);
        EXPECT_FALSE(empty.path());
        Plan tooLong(project, 3 * 3600);
        tooLong.step = 1.0 / 60;
        EXPECT_FALSE(tooLong.path()) << "more than 220,000 samples";
    }
}

TEST(CameraMotionCache, EachKindOfObstacleMovesTheBubble)
{
    struct Case {
        const char* name;
        Anchor home;
        std::function<void(EditingProject&)> setUp;
        bool moves;
    };
    const auto typing = [](double lag, bool isProtected) {
        return [=](EditingProject& p) {
            p.input = InputRecording();
            QList<TypingFocus> focus;
            for (int k = 0; k < 14; ++k)
                focus.append({k * 0.3 - lag, 0.9, 0.9, 0.05, std::nullopt, isProtected ? std::optional(true) : std::nullopt});
            p.input->focusSamples = focus;
        };
    };
    const auto zoom = [](double magnification) {
        return [=](EditingProject& p) {
            ZoomSegment z = manualZoomAt(0, 4);
            z.magnification = magnification;
            p.zooms = {z};
        };
    };
    const auto clicks = [](PointerStyle::ClickStyle style) {
        return [=](EditingProject& p) {
            // Far enough from home that only the spotlight's 210 px reach it.
            for (int k = 0; k < 20; ++k)
                p.clicks.append(RecordedClick{k * 0.2, 0.72, 0.6, {}});
            p.pointerStyle = plainStyle();
            p.pointerStyle->visible = true;
            p.pointerStyle->pulse = true;
            p.pointerStyle->clickStyle = style;
            p.pointerStyle->clickSize = 3;
        };
    };
    const QList<Case> cases{
        {"nothing", Anchor::bottomRight, [](EditingProject&) {}, false},
        {"pointer in the corner", Anchor::bottomRight, [](EditingProject& p) { p.pointer = restingPointer(0, 4, 0.97, 0.97); }, true},
        {"pointer far away", Anchor::bottomRight, [](EditingProject& p) { p.pointer = restingPointer(0, 4, 0.1, 0.1); }, false},
        {"zoom 1.02 around the centre", Anchor::center, zoom(1.02), true},
        {"zoom 1.01 adds nothing", Anchor::center, zoom(1.01), false},
        {"typing 0.23 s ago", Anchor::bottomRight, typing(0.23, false), true},
        {"typing 0.25 s ago", Anchor::bottomRight, typing(0.25, false), false},
        {"typing a password", Anchor::bottomRight, typing(0, true), false},
        {"spotlight clicks", Anchor::bottomRight, clicks(PointerStyle::ClickStyle::spotlight), true},
        {"ripple clicks", Anchor::bottomRight, clicks(PointerStyle::ClickStyle::ripple), false},
    };
    for (const Case& c : cases) {
        EditingProject project = avoiding(c.home);
        c.setUp(project);
        Plan plan(project);
        // One sample per typing-focus sample, 0.3 s apart.
        plan.step = 0.3;
        const auto path = plan.path();
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(leavesHome(*path, plan.home(c.home)), c.moves) << c.name;
    }
    // Captions and keystrokes come as rectangles of the canvas.
    Plan captioned(avoiding());
    const CornerCaption caption("a");
    captioned.captions = &caption;
    EXPECT_TRUE(leavesHome(*captioned.path(), captioned.home(Anchor::bottomRight))) << "a caption";
}

TEST(CameraMotionCache, OverridesCountOnlyWhereTheirLayoutShowsOnTheOutput)
{
    EditingProject project = avoiding();
    project.camera->scenes = QList<CameraScene>{sceneAt(3, Layout::split)};
    // Source 1…2 s is cut: output 0…1 s is source 0…1 s, output 1…3 s source 2…4 s.
    project.camera->avoidanceOverrides = QList<CameraPlacement::AvoidanceOverride>{
        {0.5, Anchor::topLeft}, {1.5, Anchor::topRight}, {2.5, std::nullopt}, {3.5, Anchor::center}};
    Plan plan(project, 3);
    plan.timing = timingOf({{0, 1}, {2, 4}});
    const auto path = plan.path();
    ASSERT_TRUE(path);
    const QList<SmartCameraPath::Marker> expected{{0.5, Anchor::topLeft, true}, {1.5, Anchor::topLeft, true}};
    EXPECT_EQ(path->markers, expected) << "cut away and split-screen overrides are left out";
}

TEST(CameraMotionCache, CandidatesStayInsideThePlatformSafeArea)
{
    {
        const Plan portrait(avoiding(), 4, QRectF(0, 0, 1080, 1920));
        const auto path = portrait.path();
        ASSERT_TRUE(path);
        const QRectF canvas(0, 0, 1080, 1920);
        const QRectF safe = SafeZones::combinedInsets(canvas).safeRect(canvas);
        const double side = CameraBubble::size(*portrait.project.camera, canvas);
        EXPECT_TRUE(safe.contains(QRectF(path->points.first(), QSizeF(side, side))));
        EXPECT_TRUE(path->markers.isEmpty()) << "the platform zones never touch a candidate";
    }
    {
        const Plan wide(avoiding());
        EXPECT_EQ(wide.path()->points.first(), wide.home(Anchor::bottomRight)) << "the bounds are the canvas";
    }
    {
        EditingProject project = avoiding();
        project.camera->layout = Layout::cutout;
        project.camera->cutout = CameraPlacement::CutoutStyle{};
        project.camera->cutout->position = CameraPlacement::CutoutStyle::Position::custom;
        project.camera->cutout->x = 1.0;
        const Plan plan(project);
        const auto path = plan.path(true);
        ASSERT_TRUE(path);
        const double side = CameraBubble::size(*project.camera, landscape);
        EXPECT_DOUBLE_EQ(path->points.first().x() + side, 1920) << "at the canvas' right edge";
    }
}

TEST(CameraMotionCache, RebuildsComeFromTheCacheUntilSomethingThatMattersChanges)
{
    EditingProject project = avoiding();
    project.pointer = restingPointer(0, 4, 0.6, 0.3);
    project.zooms = {manualZoomAt(1, 2, 0.3, 0.3)};
    project.framing = VideoFraming();
    Plan plan(project);
    const auto first = plan.path();
    ASSERT_TRUE(first);
    // A stopped build returns only what the cache holds.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(plan.path(false, stopped()), first);

    EditingProject logo = project;
    logo.framing->logo = QByteArray("png bytes");
    EXPECT_EQ(Plan(logo).path(false, stopped()), first) << "a new logo keeps the path";

    EditingProject moved = project;
    moved.zooms.first().x = 0.7;
    EXPECT_FALSE(Plan(moved).path(false, stopped())) << "a moved zoom recomputes";

    EditingProject pointed = project;
    (*pointed.pointer)[5].x = 0.1;
    EXPECT_FALSE(Plan(pointed).path(false, stopped())) << "a moved pointer sample recomputes";
    EXPECT_EQ(Plan(project).path(false, stopped()), first) << "the first pointer is known again";

    EditingProject typed = project;
    typed.input = InputRecording();
    RecordedInputEvent press;
    press.kind = RecordedInputEvent::Kind::keyDown;
    press.seconds = 1;
    press.code = 4;
    typed.input->events = {press};
    EditingProject retyped = typed;
    retyped.input->events.first().code = 5;
    EditingProject cursor = typed;
    cursor.input->cursors.insert(QStringLiteral("c"), CursorSprite{QByteArray("png"), 16, 16, 4, 2});
    const auto typedKey = CameraMotionCache::key(Plan(typed).request());
    EXPECT_NE(typedKey, CameraMotionCache::key(Plan(retyped).request())) << "another key pressed";
    EXPECT_EQ(typedKey, CameraMotionCache::key(Plan(cursor).request())) << "a cursor picture";

    Plan captioned(project);
    const CornerCaption a("a"), b("b");
    captioned.captions = &a;
    ASSERT_TRUE(captioned.path());
    EXPECT_TRUE(captioned.path(false, stopped()));
    captioned.captions = &b;
    EXPECT_FALSE(captioned.path(false, stopped())) << "new caption times recompute";

    EditingProject broken = project;
    broken.camera->size = NAN;
    EXPECT_FALSE(CameraMotionCache::key(Plan(broken).request())) << "no key for a project that does not encode";
    EXPECT_TRUE(Plan(broken).path()) << "computed all the same";
}
