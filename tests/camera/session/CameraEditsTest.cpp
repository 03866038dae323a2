#include "camera/session/CameraPart.h"
#include "editor/session/SessionEditFixture.h"

namespace vido::test {
namespace {

using Anchor = CameraPlacement::Anchor;
using Transition = CameraScene::Transition;
using Override = CameraPlacement::AvoidanceOverride;

struct CameraEdits : SessionEdits {
    CameraPart& camera = SessionFacet(session).part<CameraPart>();
    const Uuid sceneId = Uuid::create();

    CameraEdits()
    {
        installChanged([&](EditingProject& p) {
            p.camera = CameraPlacement{.scenes = QList{CameraScene{Uuid::create(), 1, CameraLayout::full, {}, {}},
                                                       CameraScene{sceneId, 4, CameraLayout::split, {}, {}}}};
        });
    }
    const CameraScene& scene() const { return session.project().camera->scenes->at(1); }
    QList<Override> overrides() const { return session.project().camera->avoidanceOverrides.value_or(QList<Override>()); }
};

TEST_F(CameraEdits, SceneTransitionAndLengthAreTwoStepsAndTheLengthIsClamped)
{
    camera.updateCameraScene(sceneId, Transition::dissolve, 2.5);
    EXPECT_EQ(scene().transition, Transition::dissolve);
    EXPECT_EQ(scene().transitionDuration, 1.2);
    EXPECT_EQ(session.undoStack().size(), 2);
    EXPECT_FALSE(rig.player->refreshes.isEmpty());

    const struct {
        double length;
        std::optional<double> stored;
    } lengths[] = {{-1, 0.0}, {0.45, 0.45}, {std::nan(""), 0.45}, {INFINITY, 0.45}};
    for (const auto& c : lengths) {
        camera.updateCameraScene(sceneId, std::nullopt, c.length);
        EXPECT_EQ(scene().transitionDuration, c.stored) << c.length;
    }
    EXPECT_EQ(scene().transition, Transition::dissolve);
    EXPECT_EQ(session.project().camera->scenes->at(0).transitionDuration, std::nullopt);
}

TEST_F(CameraEdits, AnUnknownSceneOrNoCameraWritesNothingAndRefreshesNothing)
{
    const EditingProject before = session.project();
    camera.updateCameraScene(Uuid::create(), Transition::cut, 1);
    expectUntouched(before);
    EXPECT_TRUE(rig.player->refreshes.isEmpty());

    installChanged([](EditingProject& p) { p.camera.reset(); });
    camera.updateCameraScene(sceneId, Transition::cut, 1);
    camera.setAvoidanceOverride(std::optional<Anchor>(Anchor::center), 3);
    expectUntouched(session.project());
    EXPECT_TRUE(rig.player->refreshes.isEmpty());
}

TEST_F(CameraEdits, OverridesReplaceThoseWithinAMillisecondAndAppendInCallOrder)
{
    camera.setAvoidanceOverride(std::optional<Anchor>(Anchor::topLeft), 10.0005);
    camera.setAvoidanceOverride(std::optional<Anchor>(Anchor::topRight), 10.002);
    camera.setAvoidanceOverride(std::optional<Anchor>(Anchor::center), 10);
    camera.setAvoidanceOverride(std::optional<Anchor>(), 2);
    EXPECT_EQ(overrides(), (QList<Override>{{10.002, Anchor::topRight}, {10, Anchor::center}, {2, std::nullopt}}));
    EXPECT_EQ(session.undoStack().size(), 4);
    EXPECT_GE(rig.player->refreshes.size(), 4);

    camera.setAvoidanceOverride(std::nullopt, 2.0004);
    EXPECT_EQ(overrides(), (QList<Override>{{10.002, Anchor::topRight}, {10, Anchor::center}}));
    camera.setAvoidanceOverride(std::nullopt, 7); // nothing there: no change, no step
    EXPECT_EQ(session.undoStack().size(), 5);
    camera.setAvoidanceOverride(std::optional<Anchor>(Anchor::center), std::nan(""));
    EXPECT_EQ(session.undoStack().size(), 5);
}

TEST_F(CameraEdits, RemovingWithoutAListStoresAnEmptyOne)
{
    camera.setAvoidanceOverride(std::nullopt, 3);
    EXPECT_EQ(session.project().camera->avoidanceOverrides, QList<Override>());
    EXPECT_EQ(session.undoStack().size(), 1);
}

TEST_F(CameraEdits, TheVirtualBackdropStartsFromTheDefaultAndNeedsACamera)
{
    camera.updateVirtualBackdrop([](VirtualCameraBackdrop& b) { b.style = VirtualCameraBackdrop::Style::sage; });
    EXPECT_EQ(session.project().camera->virtualBackdrop,
              (VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::sage, .color = 0x365C91}));
    EXPECT_FALSE(rig.player->refreshes.isEmpty());

    installChanged([](EditingProject& p) { p.camera.reset(); });
    camera.updateVirtualBackdrop([](VirtualCameraBackdrop& b) { b.color = 0; });
    expectUntouched(session.project());
}

} // namespace
} // namespace vido::test
