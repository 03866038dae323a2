#include "editor/inspectors/core/PointerRules.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/SessionFacet.h"

#include <limits>

namespace vido::test {
namespace {

TEST(PointerRules, SmoothingIsStoredAsAWholeStrengthWithItsSwitch)
{
    struct Case {
        double value;
        bool smooth;
        int64_t smoothing;
    };
    const QList<Case> cases{{0, false, 0}, {0.9, true, 0}, {42.7, true, 42}, {100, true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PointerStyle style;
        storeSmoothing(style, c.value);
        EXPECT_EQ(style.smooth, c.smooth);
        EXPECT_EQ(style.smoothing, c.smoothing);
    }
    PointerStyle shown;
    EXPECT_EQ(shown.effectiveSmoothing(), 70);
    shown.smooth = false;
    EXPECT_EQ(shown.effectiveSmoothing(), 0);
    shown.smoothing = 150;
    EXPECT_EQ(shown.effectiveSmoothing(), 100);
}

TEST(PointerRules, SwitchesAndLabelsFollowTheStoredValues)
{
    PointerStyle style;
    EXPECT_FALSE(cameraBlurAvailable(style));
    style.motionBlur = 0;
    EXPECT_FALSE(cameraBlurAvailable(style));
    style.motionBlur = 1;
    EXPECT_TRUE(cameraBlurAvailable(style));

    EXPECT_FALSE(cursorLoopAvailable(0));
    EXPECT_FALSE(cursorLoopAvailable(2.9));
    EXPECT_TRUE(cursorLoopAvailable(3.0));

    struct Volume {
        std::optional<double> stored;
        long long shown;
    };
    const QList<Volume> volumes{{std::nullopt, -12}, {-7.5, -7}, {6, 6}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Volume& v : volumes) {
        style.clickVolume = v.stored;
        EXPECT_EQ(shownClickVolume(style), v.shown);
    }
}

struct PointerStyleEdits : SessionEdits { };

TEST_F(PointerStyleEdits, AChangeWritesTheStyleOnceAndRefreshesThePreview)
{
    installChanged([](EditingProject& p) { p.pointerStyle = std::nullopt; });
    EXPECT_EQ(pointerStyleOrDefaults(session), PointerStyle::defaults());
    changePointerStyle(session, [](PointerStyle& style) { style.size = 2; });
    ASSERT_TRUE(session.project().pointerStyle);
    EXPECT_EQ(session.project().pointerStyle->size, 2);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(rig.player->refreshes.isEmpty());
}

} // namespace
} // namespace vido::test
