#include "camera/ui/TimelineCameraLane.h"

#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/ui/CameraTransitionHandle.h"
#include "editor/session/SessionFixture.h"
#include "editor/timeline/ActionTitled.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

using Override = CameraPlacement::AvoidanceOverride;

// A 10 s camera lane 1000 points wide with a morph at 4 s and two markers.
struct CameraLaneRig {
    SessionRig rig;
    EditorSession& session = *rig;
    TimelineCameraLane lane{session};

    CameraLaneRig()
    {
        session.setUrl(QStringLiteral("/nowhere/a.mp4"));
        session.setDuration(10);
        CameraFacet(session).camera().setCameraAvailable(true);
        EditingProject project;
        project.camera = CameraPlacement{
            .scenes = QList{CameraScene{Uuid::create(), 4, CameraLayout::split, CameraScene::Transition::morph, 0.5}}};
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        SessionFacet(session).part<CameraPart>().setAvoidanceMarkers(
            {{2, CameraAnchor::bottomRight, false}, {7, CameraAnchor::topLeft, true}});
        lane.resize(1000, 24);
        lane.setLaneGeometry(1000, 10, 24);
        lane.show();
        QTest::qWait(1);
    }
    QList<Override> overrides() const { return session.project().camera->avoidanceOverrides.value_or(QList<Override>()); }
};

// Presses a grip, moves it by each of `steps` points in turn and releases it at the last.
void dragCameraGrip(QWidget* grip, const QList<double>& steps)
{
    const QPointF start = grip->mapToGlobal(QPointF(4, 12));
    const auto send = [&](QEvent::Type type, double dx) {
        const QPointF global = start + QPointF(dx, 0);
        QMouseEvent event(type, global - grip->mapToGlobal(QPointF(0, 0)), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    send(QEvent::MouseButtonPress, 0);
    for (const double dx : steps)
        send(QEvent::MouseMove, dx);
    send(QEvent::MouseButtonRelease, steps.last());
}

TEST(TimelineCameraLane, BlocksAndMarkersOpenTheTabAndSeekAndAreNamed)
{
    CameraLaneRig r;
    ASSERT_EQ(r.lane.blocks().size(), 2);
    ASSERT_EQ(r.lane.lane().markers.size(), 2);
    EXPECT_EQ(r.lane.handles().size(), 2);
    r.session.setInspector(Inspector::zoom);
    QTest::mouseClick(r.lane.blocks()[1], Qt::LeftButton);
    EXPECT_EQ(r.session.inspector(), Inspector::camera);
    EXPECT_EQ(r.rig.player->seeks.last(), 4);
    r.session.setInspector(Inspector::zoom);
    const QRect marker = r.lane.markerRect(1);
    EXPECT_EQ(marker, QRect(692, 4, 15, 15));
    QTest::mouseClick(r.lane.markerLayer(), Qt::LeftButton, {}, marker.center());
    EXPECT_EQ(r.session.inspector(), Inspector::camera);
    EXPECT_EQ(r.rig.player->seeks.last(), 7);
    // The markers' layer lies over the blocks and takes presses on the markers only.
    EXPECT_EQ(r.lane.childAt(marker.center()), r.lane.markerLayer());
    EXPECT_EQ(r.lane.childAt(marker.center() + QPoint(20, 0)), r.lane.blocks()[1]);

    QStringList names;
    const auto collect = [&names](QAccessibleInterface* parent) {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            names.append(parent->child(i)->text(QAccessible::Name));
    };
    collect(QAccessible::queryAccessibleInterface(&r.lane));
    collect(QAccessible::queryAccessibleInterface(r.lane.markerLayer()));
    EXPECT_EQ(names.count(QStringLiteral("Kamera-Layoutwechsel")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Kamera-Ausweichstelle")), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Bild im Bild")));
}

TEST(TimelineCameraLane, TheMarkerMenuSetsAndRemovesOverrides)
{
    CameraLaneRig r;
    QObject owner;
    const SmartCameraPath::Marker free{2, CameraAnchor::bottomRight, false};
    const QList<QAction*> actions = avoidanceMarkerActions(r.session, free, &owner);
    EXPECT_EQ(actions.size(), 2); // no "Sperre entfernen" for a free marker
    vido::test::actionTitled(actions, QStringLiteral("Hier nicht ausweichen"))->trigger();
    EXPECT_EQ(r.overrides(), (QList<Override>{{2, std::nullopt}}));
    QAction* fixed = vido::test::actionTitled(actions, QStringLiteral("Feste Position"));
    ASSERT_TRUE(fixed && fixed->menu());
    ASSERT_EQ(fixed->menu()->actions().size(), 9);
    vido::test::actionTitled(fixed->menu()->actions(), QStringLiteral("Mitte links"))->trigger();
    EXPECT_EQ(r.overrides(), (QList<Override>{{2, CameraAnchor::centerLeft}}));

    const QList<QAction*> locked = avoidanceMarkerActions(r.session, {2, CameraAnchor::centerLeft, true}, &owner);
    vido::test::actionTitled(locked, QStringLiteral("Sperre entfernen"))->trigger();
    EXPECT_TRUE(r.overrides().isEmpty());
    EXPECT_EQ(r.session.undoStack().size(), 3);
}

TEST(TimelineCameraLane, DraggingAHandleStoresTheClampedLength)
{
    CameraLaneRig r;
    dragCameraGrip(r.lane.handles()[1], {100, 200});
    // 200 points are 2 s each side: far past the longest transition.
    EXPECT_EQ(r.session.project().camera->scenes->first().transitionDuration, 1.2);
}

TEST(TimelineCameraLane, AZoomStepMovesTheItemsAndTheGripsDragAtTheNewScale)
{
    CameraLaneRig r;
    const QList<CameraLaneItem*> blocks = r.lane.blocks();
    const QList<QWidget*> handles = r.lane.handles();
    r.lane.resize(10000, 24);
    r.lane.setLaneGeometry(10000, 10, 24);
    EXPECT_EQ(r.lane.blocks(), blocks);
    EXPECT_EQ(r.lane.handles(), handles);
    EXPECT_EQ(r.lane.blocks()[1]->geometry(), QRect(4000, 0, 6000, 24));
    EXPECT_EQ(r.lane.markerRect(1).x(), 7000 - 8);
    EXPECT_EQ(r.lane.childAt(r.lane.markerRect(1).center()), r.lane.markerLayer());

    // 100 points are 0.1 s now, each side of the change.
    dragCameraGrip(r.lane.handles()[1], {100});
    EXPECT_NEAR(*r.session.project().camera->scenes->first().transitionDuration, 0.7, 1e-9);

    // An edit that changes the blocks makes them anew.
    EditingProject project = r.session.project();
    project.camera->scenes = QList{CameraScene{Uuid::create(), 5, CameraLayout::full, CameraScene::Transition::cut, {}}};
    r.session.setProject(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.lane.handles().isEmpty(); }));
    ASSERT_EQ(r.lane.blocks().size(), 2);
    EXPECT_FALSE(blocks.contains(r.lane.blocks()[1]));
}

} // namespace
