#include "editor/inspectors/core/CropDraft.h"
#include "editor/inspectors/core/NearRect.h"
#include "editor/session/CropFacet.h"
#include "editor/session/SessionEditFixture.h"

#include <cmath>
#include <limits>

namespace vido::test {
namespace {

struct CropDraft : SessionEdits {
    CropDraft()
    {
        session.setVideoSize(QSizeF(1920, 1080));
        session.setPlacement(Placement::crop());
        CropFacet(session).setCropDraft(SourceCrop());
    }

    void expectDraft(SourceCrop expected)
    {
        const SourceCrop d = CropFacet(session).cropDraft();
        EXPECT_NEAR(d.x, expected.x, 1e-9);
        EXPECT_NEAR(d.y, expected.y, 1e-9);
        EXPECT_NEAR(d.width, expected.width, 1e-9);
        EXPECT_NEAR(d.height, expected.height, 1e-9);
    }
};

TEST_F(CropDraft, SettingTheDraftKeepsItInsideAndAtLeastOnePercent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        QRectF rect;
        QRectF bounds;
        SourceCrop expected;
    };
    const SourceCrop unchanged{0.1, 0.2, 0.3, 0.4};
    const QList<Case> cases{
        {"inside", {100, 50, 200, 100}, {0, 0, 1000, 500}, {0.1, 0.1, 0.2, 0.2}},
        {"too large", {-50, -50, 5000, 5000}, {0, 0, 1000, 500}, {0, 0, 1, 1}},
        {"past the right edge", {900, 0, 200, 100}, {0, 0, 1000, 500}, {0.8, 0, 0.2, 0.2}},
        {"negative width", {500, 0, -200, 100}, {0, 0, 1000, 500}, {0.5, 0, 0.01, 0.2}},
        {"zero size", {0, 0, 0, 0}, {0, 0, 1000, 500}, {0, 0, 0.01, 0.01}},
        {"empty bounds", {0, 0, 10, 10}, {0, 0, 0, 0}, unchanged},
        {"not finite", {nan, 0, 10, 10}, {0, 0, 1000, 500}, unchanged},
        {"bounds not finite", {0, 0, 10, 10}, {0, 0, nan, 500}, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropFacet(session).setCropDraft(unchanged);
        setCropDraft(session, c.rect, c.bounds);
        expectDraft(c.expected);
    }
}

TEST_F(CropDraft, APresetFitsTheLargestRectangleOfItsRatioIntoTheDraft)
{
    struct Case {
        CropPreset preset;
        SourceCrop expected;
    };
    const QList<Case> cases{
        {CropPreset::square, {0.21875, 0, 0.5625, 1}},
        {CropPreset::free, {0, 0, 1, 1}},
        {CropPreset::original, {0, 0, 1, 1}},
        {CropPreset::vertical, {0.341796875, 0, 0.31640625, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cropPresetRawValue(c.preset).toStdString());
        CropFacet(session).setCropDraft(SourceCrop());
        chooseCropPreset(session, c.preset);
        EXPECT_EQ(CropFacet(session).cropPreset(), c.preset);
        expectDraft(c.expected);
    }
}

TEST_F(CropDraft, WithoutAVideoSizeAPresetIsFreeAndTheDraftStays)
{
    session.setVideoSize(QSizeF(0, 0));
    CropFacet(session).setCropDraft(SourceCrop{0.1, 0.1, 0.5, 0.5});
    for (const CropPreset preset : allCropPresets()) {
        chooseCropPreset(session, preset);
        commitCropField(session, CropField::width, 300);
        expectDraft({0.1, 0.1, 0.5, 0.5});
    }
    EXPECT_FALSE(cropAspectRatio(CropPreset::original, QSizeF(0, 0)));
}

TEST_F(CropDraft, FieldCommitsKeepTheRatioAndFitTheVideo)
{
    struct Case {
        const char* name;
        CropPreset preset;
        CropField field;
        double value;
        QRectF expected;
    };
    const QList<Case> cases{
        {"wide width beyond the video", CropPreset::wide, CropField::width, 3000, {0, 0, 1920, 1080}},
        {"wide height", CropPreset::wide, CropField::height, 540, {0, 0, 960, 540}},
        {"free width 0", CropPreset::free, CropField::width, 0, {0, 0, 19.2, 1080}},
        {"free negative width", CropPreset::free, CropField::width, -40, {0, 0, 19.2, 1080}},
        {"free x past the edge", CropPreset::free, CropField::x, 5000, {0, 0, 1920, 1080}},
        {"square x", CropPreset::square, CropField::x, 0, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropFacet(session).setCropDraft(SourceCrop());
        CropFacet(session).setCropPreset(c.preset);
        commitCropField(session, c.field, c.value);
        expectNearRect(cropDraftPixels(session), c.expected);
    }
}

TEST_F(CropDraft, AnXPastTheRightEdgeIsFlushWithIt)
{
    CropFacet(session).setCropDraft(SourceCrop{0, 0, 0.5, 0.5});
    commitCropField(session, CropField::x, 5000);
    EXPECT_DOUBLE_EQ(cropDraftPixels(session).x(), 960);
    commitCropField(session, CropField::y, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(cropDraftPixels(session).y(), 0);
}

TEST_F(CropDraft, ApplyingStoresTheCropInOneStepAndEndsThePlacement)
{
    CropFacet(session).setCropDraft(SourceCrop{0.25, 0.25, 0.5, 0.5});
    applyCropDraft(session);
    EXPECT_EQ(session.project().sourceCrop, (SourceCrop{0.25, 0.25, 0.5, 0.5}));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->placementEnds, 1);

    // A full draft is no crop at all.
    CropFacet(session).setCropDraft(SourceCrop());
    applyCropDraft(session);
    EXPECT_EQ(session.project().sourceCrop, std::nullopt);
    EXPECT_EQ(session.undoStack().size(), 2);
    // The player clears the placement when it ends it; undo waits for that.
    session.setPlacement(std::nullopt);
    session.undo();
    EXPECT_EQ(session.project().sourceCrop, (SourceCrop{0.25, 0.25, 0.5, 0.5}));

    // Outside the placement nothing happens.
    CropFacet(session).setCropDraft(SourceCrop{0, 0, 0.5, 0.5});
    applyCropDraft(session);
    EXPECT_EQ(session.project().sourceCrop, (SourceCrop{0.25, 0.25, 0.5, 0.5}));
}

TEST_F(CropDraft, ResetDuringThePlacementTouchesOnlyTheDraft)
{
    installChanged([](EditingProject& p) { p.sourceCrop = SourceCrop{0.1, 0.1, 0.5, 0.5}; });
    session.setPlacement(Placement::crop());
    CropFacet(session).setCropPreset(CropPreset::square);
    CropFacet(session).setCropDraft(SourceCrop{0.2, 0.2, 0.3, 0.3});
    resetCrop(session);
    EXPECT_EQ(CropFacet(session).cropDraft(), SourceCrop());
    EXPECT_EQ(CropFacet(session).cropPreset(), CropPreset::free);
    EXPECT_TRUE(session.placement());
    EXPECT_TRUE(session.project().sourceCrop);
    EXPECT_TRUE(session.undoStack().isEmpty());

    session.setPlacement(std::nullopt);
    resetCrop(session);
    EXPECT_EQ(session.project().sourceCrop, std::nullopt);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(rig.player->refreshes.isEmpty());
}

} // namespace
} // namespace vido::test
