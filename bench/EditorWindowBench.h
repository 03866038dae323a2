// The editor window on a real session and player, and the timing helpers of
// the benchmarks that drive it through XTest on an X display.
#pragma once

#include "BestOf.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace vido::bench {

// The server has everything sent so far, painted pixels included.
inline void roundTrip()
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Runs the event loop for that long.
inline void settle(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// A frameless editor window with the timeline and the stage parts given;
// settings live in `folder`.
struct EditorWindowBench {
    EditorWindowBench(const QString& folder, EditorViewParts parts)
        : settings(folder + QStringLiteral("/settings.json"))
        , session(services(settings))
        , preview(settings, session)
        , window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        EditorWindowServices windowServices;
        windowServices.parts = std::move(parts);
        windowServices.parts.timeline = [](EditorSession& s, QWidget* parent) -> QWidget* {
            return new EditorTimeline(s, parent);
        };
        layout->addWidget(new EditorView(session, preview, std::move(windowServices)));
    }

    // Shows the window at `geometry` and opens `url` in it.
    void open(const QRect& geometry, const QString& url)
    {
        window.setGeometry(geometry);
        window.show();
        bool opened = false;
        [](EditorSession& s, QString url, bool& done) -> QCoro::Task<> {
            co_await s.open(url);
            done = true;
        }(session, url, opened);
        while (!opened)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    SettingsStore settings;
    EditorSession session;
    EditorPreviewSettings preview;
    QWidget window;

    // The session's settings and real player, drawing through `media`.
    static EditorSessionServices services(SettingsStore& settings, const MediaServices& media = {})
    {
        EditorSessionServices services;
        services.settings = &settings;
        services.media = media;
        services.player = [media](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
            return std::make_unique<EditorPlayback>(host, media);
        };
        return services;
    }
};

} // namespace vido::bench
