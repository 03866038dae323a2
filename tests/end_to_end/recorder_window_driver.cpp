// The recorder window wired as the application wires it, for
// recorder_window.sh: the global recording keys, the real capture of the
// display and the own source picker. It reports the recorder on standard
// output ("phase <n>", "status <text>", "lastFile <path>") and answers
// "where <text>" on standard input with "at\t<text>\t<x>\t<y>", the screen
// centre of the visible control showing that text ("missing\t<text>" when
// none shows).
#include "app/shell/WindowRegistry.h"
#include "app/wiring/RecorderDialogBoxes.h"
#include "input/RecordingShortcut.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/desktop/FileReveal.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "recording/SystemPermissions.h"
#include "recording/ui/CaptureOverlay.h"
#include "recording/ui/RecorderView.h"
#include "recording/ui/x11/X11OverlayScreens.h"
#include "store/RecordingHotKeys.h"
#include "ui/kit/AppStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSocketNotifier>
#include <QTabBar>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

std::optional<QPoint> centreOf(const QString& text)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == text)
                return button->mapToGlobal(button->rect().center());
        for (QTabBar* tabs : top->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == text)
                    return tabs->mapToGlobal(tabs->tabRect(i).center());
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vido;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    applyAppStyle(app);

    X11CaptureService capture;
    SystemPermissions permissions(capture);
    RecorderDialogBoxes dialogs;
    const media::FFmpegProber prober;
    Recorder::Services recording(capture, SettingsStore::shared(), permissions, dialogs, prober);
    recording.videosFolder = qEnvironmentVariable("HOME") + QStringLiteral("/Videos");
    recording.ownPid = QCoreApplication::applicationPid();
    X11OverlayScreens overlayScreens;
    recording.overlays = [&capture, &overlayScreens]() -> std::unique_ptr<CaptureOverlay> {
        return std::make_unique<ui::CaptureOverlay>(capture, overlayScreens, QCoreApplication::applicationPid());
    };
    Recorder recorder(std::move(recording));

    WindowRegistry windows;
    const auto openWindow = [&windows](WindowId id) { windows.open(id); };
    windows.registerContent(WindowId::recorder, [&] {
        return new RecorderView({.recorder = recorder, .openWindow = openWindow, .reveal = revealInFileManager});
    });
    RecordingHotKeys::install(RecordingShortcut::shared(), recorder, openWindow);

    QObject::connect(&recorder, &Recorder::phaseChanged, [&] { say(QStringLiteral("phase %1").arg(int(recorder.phase()))); });
    QObject::connect(&recorder, &Recorder::statusChanged, [&] { say(QStringLiteral("status ") + recorder.status()); });
    QObject::connect(&recorder, &Recorder::lastFileChanged, [&] { say(QStringLiteral("lastFile ") + *recorder.lastFile()); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString request = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            if (!request.startsWith(QStringLiteral("where ")))
                continue;
            const QString text = request.mid(6);
            if (const std::optional<QPoint> centre = centreOf(text))
                say(QStringLiteral("at\t%1\t%2\t%3").arg(text).arg(centre->x()).arg(centre->y()));
            else
                say(QStringLiteral("missing\t") + text);
        }
    });
    say(RecordingShortcut::shared().hasHotKey() ? QStringLiteral("ready") : QStringLiteral("no hot key"));
    return app.exec();
}
