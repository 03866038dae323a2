// A script of 2 MiB on one line imported into the scripts studio,
// offscreen: the time from the import to the painted editor and the longest
// stall of the window meanwhile, each beside the same text in lines of 80
// characters, then the longest stall while typing into the long line.
// Words with spaces and one word without any, as a pasted blob arrives.
// Run as: QT_QPA_PLATFORM=offscreen bench_script_studio
#include "StallWatch.h"
#include "editor/session/EditorSession.h"
#include "input/RecordingShortcut.h"
#include "recording/RecorderFixture.h"
#include "teleprompter/ScriptImport.h"
#include "teleprompter/Teleprompter.h"
#include "teleprompter/ui/PromptWindow.h"
#include "teleprompter/ui/ScriptStudio.h"
#include "teleprompter/ui/ScriptTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

using namespace vido;

namespace {

struct NoHotKeys final : GlobalHotKeys {
    bool registerKey(uint32_t, int, int64_t, uint64_t) override { return true; }
    void unregisterKey(uint32_t, int) override {}
    void listen(Pressed) override {}
};

struct Studio {
    QTemporaryDir dir;
    FakeCaptureService capture;
    SettingsStore settings{dir.filePath("settings.json")};
    test::FakePermissions permissions;
    test::FakeDialogs dialogs;
    test::FakeProber prober;
    test::FaultyFileSystem fs;
    Recorder recorder{[this] {
        Recorder::Services s(capture, settings, permissions, dialogs, prober, fs);
        s.videosFolder = dir.filePath("Videos");
        return s;
    }()};
    NoHotKeys keys;
    RecordingShortcut shortcuts{keys, settings};
    EditorSession session;
    Teleprompter prompt{PromptWindow::services(settings, shortcuts, [] { return RecorderPhase::ready; }, nullptr,
                                               "de-DE")};
    std::optional<QString> chosen;
    ScriptStudio studio{{.recorder = recorder,
                         .editor = session,
                         .prompt = prompt,
                         .settings = settings,
                         .chooseFile = [this](QWidget*) { return chosen; },
                         .defaultLanguage = "de-DE"}};
};

struct Run {
    double seconds;
    qint64 stallMs;
    double busyMs;
};

// Imports `text` and waits for the painted editor.
Run import(Studio& s, const QByteArray& text, const QString& name)
{
    s.chosen = s.dir.filePath(name);
    QFile file(*s.chosen);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    file.close();
    QSignalSpy finished(&s.studio, &ScriptStudio::importFinished);
    bench::StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    s.studio.importScript();
    if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, 1'200'000))
        std::abort();
    s.studio.repaint();
    QApplication::processEvents();
    const Run run{double(clock.nsecsElapsed()) / 1e9, watch.longestMs(), watch.longestBusyMs()};
    watch.stop();
    return run;
}

// Types 20 characters in the middle of the text.
Run type(Studio& s)
{
    auto* editor = s.studio.findChild<ScriptTextEdit*>();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    editor->setFocus();
    bench::StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(editor, Qt::Key(Qt::Key_A + i % 26));
        QTest::qWait(5);
    }
    const Run run{double(clock.nsecsElapsed()) / 1e9, watch.longestMs(), watch.longestBusyMs()};
    watch.stop();
    return run;
}

QByteArray repeated(const QByteArray& piece, bool lines)
{
    QByteArray text;
    text.reserve(ScriptImport::maximumBytes);
    qsizetype column = 0;
    while (text.size() < ScriptImport::maximumBytes) {
        text += piece;
        column += piece.size();
        if (lines && column >= 80) {
            text += '\n';
            column = 0;
        }
    }
    text.truncate(ScriptImport::maximumBytes);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bool within = true;
    std::printf("%-26s %9s %11s %11s %9s\n", "2 MiB script", "import", "stall", "busy", "typing");
    for (const auto& [name, piece] : {std::pair{"words on one line", QByteArray("Wort ")},
                                      std::pair{"one word", QByteArray("Worta")}}) {
        Studio lines;
        lines.studio.resize(760, 435);
        lines.studio.show();
        const Run reference = import(lines, repeated(piece, true), "zeilen.txt");
        Studio one;
        one.studio.resize(760, 435);
        one.studio.show();
        const Run run = import(one, repeated(piece, false), "eine-zeile.txt");
        const Run typing = type(one);
        std::printf("%-26s %8.2fs %9lldms %9.0fms %9s\n", "  in lines of 80 (ref.)", reference.seconds,
                    reference.stallMs, reference.busyMs, "-");
        std::printf("%-26s %8.2fs %9lldms %9.0fms %7lldms   import %.2f× the reference\n", name, run.seconds,
                    run.stallMs, run.busyMs, typing.stallMs, run.seconds / reference.seconds);
        within = within && run.seconds < 2 && run.busyMs < 2000 && typing.busyMs < 2000;
    }
    std::printf("every one-line import under 2 s with the window answering: %s\n", within ? "yes" : "no");
    return within ? 0 : 1;
}
