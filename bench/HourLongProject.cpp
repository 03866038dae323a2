#include "HourLongProject.h"

#include "base/Sha256.h"

#include <random>

namespace vido::bench {

EditingProject hourLongProject(int minutes)
{
    const auto perHour = [minutes](int count) { return (count * minutes + 59) / 60; };
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EditingProject project(QList<RecordedClick>{});
    InputRecording input;
    input.recordsSteps = true;
    input.keyboardMode = KeyboardRecordingMode::all;
    QStringList cursorIds;
    for (int i = 0; i < perHour(200); ++i) {
        QByteArray png(3000, '\0');
        for (char& byte : png)
            byte = static_cast<char>(random());
        cursorIds.append(sha256Hex(png));
        input.cursors.insert(cursorIds.last(), CursorSprite{png, 16, 16, 4, 2});
    }
    QList<PointerSample> pointer;
    pointer.reserve(perHour(432000));
    for (int i = 0; i < perHour(432000); ++i)
        pointer.append({i / 120.0, unit(random), unit(random), true, cursorIds.at(i / 2160), std::nullopt});
    project.pointer = pointer;
    input.events.reserve(perHour(20000));
    for (int i = 0; i < perHour(20000); ++i) {
        RecordedInputEvent event;
        event.seconds = i * 0.18;
        event.kind = i % 4 == 0 ? RecordedInputEvent::Kind::buttonDown : RecordedInputEvent::Kind::keyDown;
        event.code = i % 4 == 0 ? 0 : static_cast<int64_t>(unit(random) * 50);
        if (i % 4 == 0) {
            event.x = unit(random);
            event.y = unit(random);
            project.clicks.append({event.seconds, *event.x, *event.y, std::nullopt});
        }
        input.events.append(event);
    }
    input.assignStepEventIDs();
    project.input = input;
    QList<TranscriptWord> words;
    words.reserve(perHour(20000));
    for (int i = 0; i < perHour(20000); ++i)
        words.append(TranscriptWord::recognized(QStringLiteral("Wort%1").arg(i), {i * 0.18, i * 0.18 + 0.15}, 0.9));
    project.transcript = words;
    project.transcriptLanguage = QStringLiteral("de-DE");
    return project;
}

} // namespace vido::bench
