// The editing keys of the editor window on a one-hour package: 200 XTest
// presses each of S (split, undone between), Z (zoom) and space (play or
// pause), each timed from the press to its effect painted and flushed to the
// X server (the split stored and the sections list shown, the zoom stored,
// playback switched); beside a bare widget that repaints on a key press
// through the same XTest path, in the same run. Target: p99 ≤ 16.7 ms and
// ≤ the bare widget's p99 + 8 ms.
//   bench_editor_keys <one-hour movie>   (on an X display)
#include "EditorWindowBench.h"
#include "HourLongProject.h"
#include "commands/ui/PlainKeyFilter.h"
#include "commands/CommandRegistry.h"
#include "editor/window/EditorCommands.h"
#include "store/ProjectSave.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

using namespace vido;
using namespace vido::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int presses = 200;

// When the last paint of any widget ended.
class PaintWatch : public QObject {
public:
    Clock::time_point last;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            QMetaObject::invokeMethod(this, [this] { last = Clock::now(); }, Qt::QueuedConnection);
        return false;
    }
};

// A user's keyboard: XTest events from a connection of its own.
class FakeKeys {
public:
    FakeKeys()
        : c_(xcb_connect(nullptr, nullptr))
    {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        first_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, first_, uint8_t(count)), nullptr);
        perCode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        free(map);
    }
    ~FakeKeys() { xcb_disconnect(c_); }

    // Press and release of the key that types `keysym` unshifted.
    void tap(xcb_keysym_t keysym)
    {
        const uint8_t code = codeOf(keysym);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }

private:
    uint8_t codeOf(xcb_keysym_t keysym) const
    {
        for (size_t i = 0; i < syms_.size(); i += perCode_)
            if (syms_[i] == keysym)
                return uint8_t(first_ + i / perCode_);
        return 0;
    }

    xcb_connection_t* c_;
    uint8_t first_ = 8;
    size_t perCode_ = 1;
    std::vector<xcb_keysym_t> syms_;
};

// Gives the window the keyboard: no window manager runs on the display.
void focus(QWidget& window)
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
    roundTrip();
}

// Presses `keysym` and waits until `done` holds and a paint since the press
// has reached the server; milliseconds from the press.
double timedPress(FakeKeys& keys, PaintWatch& watch, xcb_keysym_t keysym, const std::function<bool()>& done)
{
    const Clock::time_point start = Clock::now();
    keys.tap(keysym);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (Clock::now() - start > std::chrono::seconds(5)) {
            std::fprintf(stderr, "no effect of key 0x%x within 5 s\n", keysym);
            std::exit(1);
        }
    }
    // The paint that shows it may have run in the same turn as the change.
    while (watch.last < start)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    roundTrip();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The reference: repaints whole on every key press.
class BareWidget : public QWidget {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        ++presses;
        update();
    }
    void paintEvent(QPaintEvent*) override {}
};

void report(const char* name, const std::vector<double>& times, double bare)
{
    const double p99 = percentile(times, 0.99);
    const bool met = p99 <= 16.7 && p99 <= bare + 8;
    std::printf("%-28s median %6.2f ms  p99 %6.2f ms  target p99 <= 16.7 and <= bare + 8: %s\n", name,
                percentile(times, 0.5), p99, met ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_editor_keys <movie>\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Stunde.btlive"));
    QDir().mkpath(package);
    if (!QFile::link(QString::fromLocal8Bit(argv[1]), package + QStringLiteral("/recording.mp4")))
        return 1;
    (void)ProjectMetadata::writePackage(bench::hourLongProject(), package, std::nullopt);

    PaintWatch watch;
    app.installEventFilter(&watch);
    FakeKeys keys;

    // The bare widget first, alone on the display.
    std::vector<double> bare;
    {
        BareWidget widget;
        widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        widget.resize(1360, 850);
        widget.move(0, 0);
        widget.show();
        settle(500);
        focus(widget);
        for (int press = 0; press < presses; ++press) {
            const int before = widget.presses;
            bare.push_back(timedPress(keys, watch, u's', [&] { return widget.presses > before; }));
            settle(5);
        }
    }

    EditorWindowBench editor(dir.path(), {});
    EditorSession& session = editor.session;
    QWidget& window = editor.window;
    CommandRegistry commands;
    registerEditorCommands(commands, session, editor.preview, [](WindowId) {}, [&window] { return &window; });
    app.installEventFilter(new PlainKeyFilter(commands, &app));
    editor.open(QRect(0, 0, 1360, 850), package);
    std::fprintf(stderr, "opened, %lld s\n", qlonglong(session.duration()));
    settle(1500);
    focus(window);

    std::vector<double> splits;
    std::vector<double> zooms;
    std::vector<double> plays;
    for (int press = 0; press < presses; ++press) {
        session.setPosition(600 + press * 7.0);
        settle(5);
        const QList<double> before = session.project().splitPoints.value_or(QList<double>());
        splits.push_back(timedPress(keys, watch, u's', [&] {
            return session.project().splitPoints.value_or(QList<double>()) != before && session.showingClips();
        }));
        session.setShowingClips(false);
        session.undo();
        settle(5);

        const qsizetype zoomCount = session.project().zooms.size();
        zooms.push_back(timedPress(keys, watch, u'z', [&] { return session.project().zooms.size() > zoomCount; }));
        settle(5);

        const bool playing = session.playing();
        plays.push_back(timedPress(keys, watch, u' ', [&] { return session.playing() != playing; }));
        settle(20);
    }
    const double bareP99 = percentile(bare, 0.99);
    std::printf("bare widget repaint          median %6.2f ms  p99 %6.2f ms\n", percentile(bare, 0.5), bareP99);
    report("S split, sections shown", splits, bareP99);
    report("Z zoom at the playhead", zooms, bareP99);
    report("space play or pause", plays, bareP99);
    return 0;
}
