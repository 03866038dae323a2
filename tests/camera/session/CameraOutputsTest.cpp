#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "editor/session/SessionFixture.h"
#include "editor/session/SessionPlaybackHost.h"
#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(CameraOutputs, ThePlayersCameraOutputsReachTheCameraPartFromItsMaking)
{
    SessionRig rig;
    EditorSession& session = *rig;
    SessionPlaybackHost host(session);
    EXPECT_EQ(host.cameraOutputs(), nullptr) << "nothing shows them before the part is made";
    EXPECT_FALSE(host.cameraAvailable());

    const CameraFacet facet(session);
    CameraPart& camera = facet.camera();
    ASSERT_EQ(host.cameraOutputs(), static_cast<CameraOutputs*>(&camera));
    int markerSignals = 0;
    facet.onAvoidanceMarkersChanged(&camera, [&] { ++markerSignals; });

    host.cameraOutputs()->showCameraFootage(true);
    EXPECT_TRUE(facet.cameraAvailable());
    EXPECT_TRUE(host.cameraAvailable());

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

TEST(CameraOutputs, EachOpenedMovieTellsWhetherItHasCameraFootage)
{
    QTemporaryDir dir;
    SessionRig rig;
    const CameraFacet facet(*rig);
    facet.camera(); // made at start, as the application does
    for (const bool footage : {true, false}) {
        const QString package = dir.filePath(footage ? u"Kamera.btlive"_qs : u"Bildschirm.btlive"_qs);
        const QString movie = ProjectPackage::recordingURLInPackage(package);
        ASSERT_TRUE(QDir().mkpath(package));
        ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), movie));
        ProjectMetadata::save(EditingProject(), movie);
        rig.player->cameraFootage = footage;
        QCoro::waitFor(rig->open(package));
        ASSERT_EQ(rig->url(), movie);
        EXPECT_EQ(facet.cameraAvailable(), footage);
    }
}

} // namespace
} // namespace vido::test
