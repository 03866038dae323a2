#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "editor/session/SessionFixture.h"
#include "editor/session/SessionPlaybackHost.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(CameraOutputs, ThePlayersCameraOutputsReachTheCameraPartFromItsMaking)
{
    SessionRig rig;
    EditorSession& session = *rig;
    SessionPlaybackHost host(session);
    EXPECT_EQ(host.cameraOutputs(), nullptr) << "nothing shows them before the part is made";

    const CameraFacet facet(session);
    CameraPart& camera = facet.camera();
    ASSERT_EQ(host.cameraOutputs(), static_cast<CameraOutputs*>(&camera));
    int markerSignals = 0;
    facet.onAvoidanceMarkersChanged(&camera, [&] { ++markerSignals; });

    host.cameraOutputs()->showMaskProgress(0.3);
    EXPECT_EQ(facet.cameraMaskProgress(), 0.3);
    EXPECT_TRUE(session.analysing()) << "a mask in preparation keeps the project from being renamed";
    host.cameraOutputs()->showMaskProgress(std::nullopt);
    EXPECT_FALSE(session.analysing());

    const QList<SmartCameraPath::Marker> markers{{2, CameraAnchor::bottomRight, false}};
    host.cameraOutputs()->showPreviewTimeline(nullptr, markers);
    EXPECT_EQ(facet.avoidanceMarkers(), markers);
    EXPECT_EQ(facet.cameraTimeline(), nullptr);
    EXPECT_EQ(markerSignals, 1);
}

} // namespace
} // namespace vido::test
