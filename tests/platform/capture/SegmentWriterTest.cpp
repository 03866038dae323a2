#include "support/capture/AvStage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vido;

// Sound and picture taken at the same instant play at the same instant:
// the encoder's priming samples must not push the sound later.
TEST(SegmentWriter, SoundAndPictureOfOneInstantStayTogether)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("stage.mp4");
    const std::vector<double> instants{0.5, 1.5};
    test::writeAvStage(file, 2.0, instants);
    const std::vector<double> flashes = test::flashTimes(file), beeps = test::beepTimes(file);
    ASSERT_EQ(flashes.size(), 2u);
    ASSERT_EQ(beeps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(flashes[i], instants[i], 0.002);
        // A beep's onset is found within a quarter period of its start.
        EXPECT_NEAR(beeps[i] - flashes[i], 0, 0.003) << i;
    }
}
