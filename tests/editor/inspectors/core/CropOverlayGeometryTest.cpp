#include "editor/inspectors/core/CropOverlayGeometry.h"
#include "editor/inspectors/core/NearRect.h"
#include "editor/session/CropFacet.h"
#include "editor/session/SessionEditFixture.h"

namespace vido::test {
namespace {

TEST(CropOverlayGeometry, TheVideoIsFittedAndCentredAndTheDraftScaledIntoIt)
{
    const CropOverlayGeometry g =
        CropOverlayGeometry::make(QSizeF(1000, 1000), QSizeF(1920, 1080), SourceCrop{0.5, 0.5, 0.25, 0.5});
    EXPECT_EQ(g.video, QRectF(0, 218.75, 1000, 562.5));
    EXPECT_EQ(g.draft, QRectF(500, 281.25, 250, 281.25));
    EXPECT_EQ(g.bounds(), QRectF(0, 0, 1000, 562.5));

    const CropOverlayGeometry unknown = CropOverlayGeometry::make(QSizeF(800, 600), QSizeF(0, 0), SourceCrop());
    EXPECT_EQ(unknown.video.size(), QSizeF(0, 0));
}

// The displayed video is 1000 × 500 (a 2:1 video of 2000 × 1000 pixels).
struct CropHandleDrag : SessionEdits {
    const QRectF bounds{0, 0, 1000, 500};

    CropHandleDrag()
    {
        session.setVideoSize(QSizeF(2000, 1000));
        session.setPlacement(Placement::crop());
    }

    QRectF shownDraft() const
    {
        const SourceCrop d = CropFacet(session).cropDraft();
        return {d.x * 1000, d.y * 500, d.width * 1000, d.height * 500};
    }
};

TEST_F(CropHandleDrag, HandlesResizeFromTheDragsOriginAndStayInTheVideo)
{
    struct Case {
        const char* name;
        CropPreset preset;
        int handle;
        QRectF origin;
        QPointF translation;
        QRectF expected;
    };
    const QList<Case> cases{
        {"corner past the opposite one turns over", CropPreset::free, 4, {200, 100, 200, 100}, {-300, -150},
         {100, 50, 100, 50}},
        {"edge changes one side", CropPreset::free, 3, {200, 100, 200, 100}, {50, 80}, {200, 100, 250, 100}},
        {"handle outside is held at the edge", CropPreset::free, 0, {200, 100, 200, 100}, {-900, -900},
         {0, 0, 400, 200}},
        {"narrower than 1 % is widened", CropPreset::free, 3, {200, 100, 200, 100}, {-200, 0}, {200, 100, 10, 100}},
        // 1:1 on the right edge of a draft at the top: the height may not grow.
        {"ratio at the top cannot grow", CropPreset::square, 3, {200, 0, 100, 100}, {300, 0}, {200, 0, 100, 100}},
        {"ratio corner takes the larger move", CropPreset::square, 4, {200, 100, 100, 100}, {50, 10},
         {200, 100, 150, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropFacet(session).setCropPreset(c.preset);
        // Every change starts from the origin, not from the previous draft.
        dragCropHandle(session, c.handle, c.origin, c.translation / 2, bounds);
        dragCropHandle(session, c.handle, c.origin, c.translation, bounds);
        expectNearRect(shownDraft(), c.expected);
    }
}

TEST_F(CropHandleDrag, BeforeTheVideoSizeIsKnownTheDraftStays)
{
    CropFacet(session).setCropDraft(SourceCrop{0.1, 0.1, 0.5, 0.5});
    dragCropHandle(session, 4, QRectF(0, 0, 0, 0), QPointF(40, 40), QRectF(0, 0, 0, 0));
    EXPECT_EQ(CropFacet(session).cropDraft(), (SourceCrop{0.1, 0.1, 0.5, 0.5}));
}

} // namespace
} // namespace vido::test
