#include "editor/session/CropFacet.h"
#include "editor/session/CropPart.h"
#include "editor/session/SessionFixture.h"
#include "editor/session/SessionPlaybackHost.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

// The player starts a crop placement from the stored crop with a free shape;
// the crop's views see that draft and are told of it.
TEST(CropPart, ThePlayerAndTheCropViewsShareOneDraft)
{
    SessionRig rig;
    SessionPlaybackHost host(*rig);
    const CropFacet crop(*rig);
    QObject listener;
    int draftSignals = 0;
    int presetSignals = 0;
    crop.onCropDraftChanged(&listener, [&] { ++draftSignals; });
    crop.onCropPresetChanged(&listener, [&] { ++presetSignals; });
    crop.setCropPreset(CropPreset::square);

    const SourceCrop stored{0.1, 0.2, 0.5, 0.4};
    host.setCropDraft(stored);
    host.setCropPresetFree();
    EXPECT_EQ(crop.cropDraft(), stored);
    EXPECT_EQ(crop.cropPreset(), CropPreset::free);
    EXPECT_EQ(&crop.crop(), &SessionFacet(*rig).part<CropPart>());
    EXPECT_EQ(draftSignals, 1);
    EXPECT_EQ(presetSignals, 2);
}

} // namespace
} // namespace vido::test
