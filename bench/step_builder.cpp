// Builds the steps of one hour of recorded input (20,000 events) with the
// keyboard layouts its keys name, against one decode of its "input.json" in
// the same run. Target: the build takes at most half the decode's time.
#include "BestOf.h"
#include "HourOfInput.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "guides/StepBuilder.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InputRecording recording = hourOfInput();
    json::Writer writer;
    recording.toJson(writer);
    const QByteArray bytes = writer.takeBytes();

    InputRecording decoded;
    const double decode = bestOf(3, [&] { decoded = json::Document::parse(bytes).root().as<InputRecording>(); });
    std::optional<StepDocument> steps;
    const double build = bestOf(3, [&] { steps = StepBuilder::document(decoded, StepDocument::Language::en); });
    // The same hour with typed text kept in steps: every key is decoded through its layout.
    recording.stepTypedText = true;
    for (RecordedInputEvent& event : recording.events)
        event.stepMayDecodeText = true;
    std::optional<StepDocument> typedSteps;
    const double buildTyped = bestOf(3, [&] { typedSteps = StepBuilder::document(recording, StepDocument::Language::en); });

    const double ratio = build / decode;
    const double typedRatio = buildTyped / decode;
    std::printf("input.json: %.1f MB, %lld events; %lld steps\n", bytes.size() / 1e6,
                static_cast<long long>(recording.events.size()), static_cast<long long>(steps->steps.size()));
    std::printf("decode input.json        %8.1f ms (reference)\n", decode * 1e3);
    std::printf("build steps              %8.1f ms  %.3fx decode\n", build * 1e3, ratio);
    std::printf("build steps, typed text  %8.1f ms  %.3fx decode\n", buildTyped * 1e3, typedRatio);
    std::printf("target <= 0.5x decode: %s\n", ratio <= 0.5 && typedRatio <= 0.5 ? "met" : "NOT met");
    return 0;
}
