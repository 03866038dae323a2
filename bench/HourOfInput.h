#pragma once

#include "input/types/InputRecording.h"

#include <random>

namespace vido {

// One hour of recorded input: 432,000 pointer samples at 120 Hz and 20,000
// events, every fourth a click and the rest keys, some with Ctrl.
inline InputRecording hourOfInput()
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    InputRecording recording;
    recording.recordsSteps = true;
    recording.keyboardMode = KeyboardRecordingMode::all;
    const QString cursor = QStringLiteral("6c1b9f2b0d8e4a3f9c7e5d1a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e");
    recording.cursors.insert(cursor, { std::nullopt, 16, 16, 4, 2 });
    recording.pointer.reserve(432000);
    for (int i = 0; i < 432000; ++i)
        recording.pointer.append({ i / 120.0 + unit(random) * 1e-4, unit(random), unit(random), true, cursor,
                                   std::nullopt });
    recording.events.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        RecordedInputEvent event;
        event.seconds = i * 0.18;
        if (i % 4 == 0) {
            event.kind = RecordedInputEvent::Kind::buttonDown;
            event.code = 0;
            event.x = unit(random);
            event.y = unit(random);
            event.clickCount = 1;
        } else {
            event.kind = RecordedInputEvent::Kind::keyDown;
            event.code = static_cast<int64_t>(unit(random) * 50);
            event.layoutID = QStringLiteral("de");
            event.modifiers = i % 7 == 0 ? 0x40000 : 0;
        }
        recording.events.append(event);
    }
    recording.assignStepEventIDs();
    return recording;
}

} // namespace vido
