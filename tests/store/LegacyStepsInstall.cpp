#include "guides/StepBuilder.h"
#include "store/LegacySteps.h"

#include <gtest/gtest.h>

namespace {

// The store's tests load old projects as the application does: with the step
// builder installed.
class InstallStepBuilder : public ::testing::Environment {
public:
    void SetUp() override
    {
        vido::ProjectMetadata::installLegacyStepBuilder(
            [](const vido::InputRecording& input, vido::StepDocument::Language language) {
                return vido::StepBuilder::build(input, language, {});
            });
    }
};

[[maybe_unused]] const auto* const installed = ::testing::AddGlobalTestEnvironment(new InstallStepBuilder);

} // namespace
