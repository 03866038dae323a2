#include "editor/inspectors/core/CropResolutionNote.h"
#include "editor/session/CropFacet.h"
#include "editor/session/SessionEditFixture.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"

namespace vido::test {
namespace {

ZoomSegment zoom(double magnification, bool enabled, std::optional<ZoomSegment::Style> style = std::nullopt)
{
    ZoomSegment z;
    z.magnification = magnification;
    z.enabled = enabled;
    z.style = style;
    return z;
}

struct CropResolutionNotes : SessionEdits {
    CropResolutionNotes() { session.setVideoSize(QSizeF(1920, 1080)); }
};

TEST_F(CropResolutionNotes, TheCropIsDividedByTheLargestEnabledZoomAndUpscalingIsWarned)
{
    struct Case {
        const char* name;
        std::optional<SourceCrop> crop;
        QList<ZoomSegment> zooms;
        std::optional<int> shortEdge;
        long long width;
        long long height;
        bool upscaled;
    };
    const SourceCrop half{0, 0, 0.5, 0.5};
    const QList<Case> cases{
        {"no zoom", std::nullopt, {}, std::nullopt, 1920, 1080, false},
        {"disabled zoom", std::nullopt, {zoom(3, false)}, std::nullopt, 1920, 1080, false},
        {"largest enabled zoom", std::nullopt, {zoom(1.5, true), zoom(2.5, true)}, std::nullopt, 768, 432, true},
        {"loupe without options", std::nullopt, {zoom(4, true, ZoomSegment::Style::loupe)}, std::nullopt, 960, 540, true},
        {"barely above one", std::nullopt, {zoom(1.005, true)}, std::nullopt, 1910, 1074, false},
        {"crop kept at its size", half, {}, std::nullopt, 960, 540, false},
        {"crop upscaled to the short edge", half, {}, 1080, 960, 540, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) {
            p.sourceCrop = c.crop;
            p.zooms = c.zooms;
        });
        ExportFacet(session).exports().modifyExportSettings([&](VideoExportSettings& s) { s.shortEdge = c.shortEdge; });
        const CropResolutionNote note = cropResolutionNote(session);
        EXPECT_EQ(note.width, c.width);
        EXPECT_EQ(note.height, c.height);
        EXPECT_EQ(note.upscaled, c.upscaled);
    }
}

TEST_F(CropResolutionNotes, ThePlacementsDraftAndThePreviewedVariantCount)
{
    session.setPlacement(Placement::crop());
    CropFacet(session).setCropDraft(SourceCrop{0.25, 0.25, 0.5, 0.5});
    CropResolutionNote note = cropResolutionNote(session);
    EXPECT_EQ(note.width, 960);
    EXPECT_EQ(note.height, 540);
    EXPECT_FALSE(note.upscaled);
    EXPECT_EQ(note.text(), QStringLiteral("Effektive Auflösung bei maximalem Zoom: 960 × 540 px"));

    // The previewed variant renders at its own short edge of 1080.
    ExportFacet(session).setActiveExportAspect(ExportAspect::wide);
    note = cropResolutionNote(session);
    EXPECT_TRUE(note.upscaled);
}

} // namespace
} // namespace vido::test
