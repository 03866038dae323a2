#include "app/wiring/ShellRecorderAdapter.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(ShellRecorderAdapter, EveryPhaseHasTheActivityTheQuitFlowWaitsOn)
{
    const std::pair<RecorderPhase, RecorderActivity> cases[] = {
        {RecorderPhase::ready, RecorderActivity::idle},
        {RecorderPhase::loading, RecorderActivity::idle},
        {RecorderPhase::choosing, RecorderActivity::idle},
        {RecorderPhase::countdown, RecorderActivity::countdown},
        {RecorderPhase::starting, RecorderActivity::switching},
        {RecorderPhase::pausing, RecorderActivity::switching},
        {RecorderPhase::recording, RecorderActivity::recording},
        {RecorderPhase::paused, RecorderActivity::recording},
        {RecorderPhase::saving, RecorderActivity::saving},
    };
    for (const auto& [phase, activity] : cases)
        EXPECT_EQ(shellActivity(phase), activity) << int(phase);
}
