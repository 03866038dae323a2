#include "editor/session/SessionFixture.h"

#include "export/VariantProject.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "export/session/VariantEditing.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

using namespace VariantEditing;
using Format = VideoExportSettings::Format;

struct VariantEditingTest : ::testing::Test {
    std::unique_ptr<SessionRig> rig;

    VariantEditingTest()
    {
        EditorSessionServices services;
        services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& project) {
            return variantProject(project, aspect);
        };
        rig = std::make_unique<SessionRig>(services);
    }
    EditorSession& session() { return **rig; }
    ExportPart& exports() { return SessionFacet(session()).part<ExportPart>(); }
    void setCamera(const CameraPlacement& camera)
    {
        session().modifyProject([&](EditingProject& p) { p.camera = camera; });
    }
};

TEST_F(VariantEditingTest, CodecAndResolutionGoToThePreviewedVariantElseToTheSettings)
{
    exports().modifyExportSettings([](VideoExportSettings& s) {
        s.format = Format::h264;
        s.copyFile = true;
        s.shortEdge = 720;
    });
    EXPECT_EQ(session().variantExportSettings(), exports().exportSettings());

    ExportFacet(session()).setActiveExportAspect(ExportAspect::vertical);
    EXPECT_EQ(variantCodec(session()), Format::hevc);
    EXPECT_EQ(variantResolution(session()), 1080);
    EXPECT_FALSE(session().variantExportSettings().copyFile);
    variantCodec(session(), Format::proRes422);
    variantResolution(session(), std::nullopt);
    QList<ExportVariant> expected = defaultExportVariants();
    expected[1].codec = Format::proRes422;
    expected[1].resolution = std::nullopt;
    EXPECT_EQ(exports().variantConfigurations(), expected);
    EXPECT_EQ(exports().exportSettings().format, Format::h264);

    // A previewed aspect without a variant, and no aspect: the session settings.
    exports().setVariantConfigurations({});
    variantCodec(session(), Format::gif);
    ExportFacet(session()).setActiveExportAspect(std::nullopt);
    variantResolution(session(), 480);
    EXPECT_EQ(exports().exportSettings().format, Format::gif);
    EXPECT_EQ(exports().exportSettings().shortEdge, 480);
}

TEST_F(VariantEditingTest, OverridesHoldOnlyWhatWasSetAndResetLeavesTheProjectAsItWas)
{
    setCamera({.anchor = CameraAnchor::bottomLeft, .layout = CameraLayout::pictureInPicture});
    const EditingProject before = session().project();
    ExportFacet(session()).setActiveExportAspect(ExportAspect::square);

    variantCameraLayout(session(), CameraLayout::full);
    ExportVariantOverride layoutOnly;
    layoutOnly.cameraLayout = CameraLayout::full;
    EXPECT_EQ(session().project().exportVariants->value("square"), layoutOnly);
    EXPECT_EQ(variantCameraLayout(session()), CameraLayout::full);

    variantCaptionPosition(session(), CaptionStyle::Position::top);
    EXPECT_EQ(session().project().exportVariants->value("square").cameraLayout, CameraLayout::full);
    EXPECT_EQ(variantCaptionPosition(session()), CaptionStyle::Position::top);

    resetVariantOverrides(session());
    EXPECT_TRUE(session().project().exportVariants->isEmpty());
    EXPECT_EQ(session().project().camera, before.camera);
    EXPECT_FALSE(session().project().captionStyle);

    // Without a previewed aspect the override writers do nothing.
    ExportFacet(session()).setActiveExportAspect(std::nullopt);
    setVariantCameraAnchor(session(), CameraAnchor::center);
    resetVariantOverrides(session());
    EXPECT_TRUE(session().project().exportVariants->isEmpty());
}

TEST_F(VariantEditingTest, WithoutAnAspectTheProjectItselfChanges)
{
    EXPECT_EQ(variantCameraLayout(session()), CameraLayout::pictureInPicture);
    EXPECT_EQ(variantCameraAnchor(session()), CameraAnchor::bottomRight);
    EXPECT_EQ(variantCaptionPosition(session()), CaptionStyle::Position::bottom);
    variantCameraLayout(session(), CameraLayout::split);
    EXPECT_FALSE(session().project().camera);

    setCamera({.size = 0.3});
    variantCameraLayout(session(), CameraLayout::cutout);
    variantCameraAnchor(session(), CameraAnchor::topLeft);
    EXPECT_EQ(session().project().camera,
              (CameraPlacement{.size = 0.3, .anchor = CameraAnchor::topLeft, .layout = CameraLayout::cutout}));
    variantCaptionPosition(session(), CaptionStyle::Position::center);
    EXPECT_EQ(variantCaptionPosition(session()), CaptionStyle::Position::center);
    EXPECT_FALSE(session().project().exportVariants);
}

TEST_F(VariantEditingTest, AVerticalSplitCameraOnTopReadsAsTopCentreUnlessTheOverrideNamesAnAnchor)
{
    setCamera({});
    ExportFacet(session()).setActiveExportAspect(ExportAspect::vertical);
    EXPECT_EQ(variantCameraLayout(session()), CameraLayout::split);
    EXPECT_EQ(variantCameraAnchor(session()), CameraAnchor::topCenter);
    variantCameraAnchor(session(), CameraAnchor::bottomLeft);
    EXPECT_EQ(variantCameraAnchor(session()), CameraAnchor::bottomLeft);
    ExportFacet(session()).setActiveExportAspect(ExportAspect::square);
    EXPECT_EQ(variantCameraAnchor(session()), CameraAnchor::bottomRight);
}

} // namespace
} // namespace vido::test
