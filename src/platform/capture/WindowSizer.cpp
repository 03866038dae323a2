#include "platform/capture/WindowSizer.h"

#include "platform/capture/X11Windows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QString description(WindowSizer::Failure failure)
{
    switch (failure) {
    case WindowSizer::Failure::permission:
        return QCoreApplication::translate(
            "WindowSizer", "Erlaube BRISKTALLOW Vido den Zugriff unter Bedienungshilfen und versuche es erneut.");
    case WindowSizer::Failure::unavailable:
        return QCoreApplication::translate(
            "WindowSizer", "Das ausgewählte Fenster konnte nicht eindeutig gefunden werden. Wähle es erneut aus.");
    case WindowSizer::Failure::fixedSize:
        return QCoreApplication::translate("WindowSizer", "Die App lässt die Fenstergröße derzeit nicht ändern.");
    }
    return {};
}

// WM_NORMAL_HINTS: flags, then x, y, width, height, min width, min height,
// max width, max height, … (ICCCM 4.1.2.3).
constexpr uint32_t programMinSize = 1 << 4;
constexpr uint32_t programMaxSize = 1 << 5;

bool hintsFixSize(xcb_connection_t* c, xcb_window_t window)
{
    const std::vector<uint32_t> hints = x11::cardinals(c, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    if (hints.size() < 9 || !(hints[0] & programMinSize) || !(hints[0] & programMaxSize))
        return false;
    return hints[5] == hints[7] && hints[6] == hints[8];
}

bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature)
{
    const std::vector<uint32_t> supported = x11::cardinals(c, root, x11::atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

QSize clientSize(xcb_connection_t* c, xcb_window_t window)
{
    auto geometry = x11::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// The frame holds the client and the decorations the window manager states:
// not while it is between two sizes, when frame and client are resized apart.
bool settled(xcb_connection_t* c, xcb_window_t root, xcb_window_t client)
{
    const std::vector<uint32_t> extents =
        x11::cardinals(c, client, x11::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    const xcb_window_t frame = x11::topLevelOf(c, root, client);
    if (extents.size() != 4 || frame == XCB_WINDOW_NONE || frame == client)
        return true;
    const QSize inside = clientSize(c, client);
    return x11::rootRect(c, root, frame).size()
           == QSize(inside.width() + int(extents[0] + extents[1]), inside.height() + int(extents[2] + extents[3]));
}

// A maximised or full-screen window keeps its size whatever is asked: the
// window manager is asked to drop those states first, and given time to
// restore the size, since the decorations are measured from it. A busy
// machine's window manager may take seconds for that.
void leaveFullSizeStates(xcb_connection_t* c, xcb_window_t root, xcb_window_t client)
{
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t fullSize[] = {x11::atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                   x11::atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                   x11::atom(c, "_NET_WM_STATE_FULLSCREEN")};
    const auto holdsAny = [&] {
        const std::vector<uint32_t> states = x11::cardinals(c, client, state, XCB_ATOM_ATOM);
        return std::any_of(std::begin(fullSize), std::end(fullSize), [&](xcb_atom_t a) {
            return std::find(states.begin(), states.end(), a) != states.end();
        });
    };
    if (!holdsAny())
        return;
    constexpr uint32_t remove = 0;
    for (const auto& [first, second] : {std::pair(fullSize[0], fullSize[1]), std::pair(fullSize[2], xcb_atom_t(0))}) {
        // Source 2: a pager-like tool.
        x11::askWindowManager(c, root, client, state, {remove, first, second, 2, 0});
    }
    xcb_flush(c);
    QDeadlineTimer deadline(10000);
    while ((holdsAny() || !settled(c, root, client)) && !deadline.hasExpired())
        QThread::msleep(10);
}

} // namespace

WindowSizer::Error::Error(Failure failure)
    : vido::Error(description(failure))
    , failure_(failure)
{
}

void X11WindowSizer::resize(const CaptureWindow& window, double width, double height)
{
    const x11::Connection connection = x11::openConnection();
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        throw Error(Failure::unavailable);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t client = window.id;
    leaveFullSizeStates(c, root, client);
    const QSize before = clientSize(c, client);
    const xcb_window_t frameWindow = x11::topLevelOf(c, root, client);
    if (!before.isValid() || frameWindow == XCB_WINDOW_NONE)
        throw Error(Failure::unavailable);
    if (hintsFixSize(c, client))
        throw Error(Failure::fixedSize);

    // The request names the frame's size; the client gets it less the
    // decorations around it.
    const QRect frame = x11::rootRect(c, root, frameWindow);
    const int targetWidth = std::max(1, int(std::lround(width)) - (frame.width() - before.width()));
    const int targetHeight = std::max(1, int(std::lround(height)) - (frame.height() - before.height()));
    if (QSize(targetWidth, targetHeight) == before)
        return;

    const xcb_atom_t moveResize = x11::atom(c, "_NET_MOVERESIZE_WINDOW");
    if (supports(c, root, moveResize)) {
        // Width and height present, gravity of the window, from a pager-like tool.
        x11::askWindowManager(c, root, client, moveResize,
                              {(1u << 10) | (1u << 11) | (2u << 12), 0, 0, uint32_t(targetWidth), uint32_t(targetHeight)});
    } else {
        const uint32_t values[] = {uint32_t(targetWidth), uint32_t(targetHeight)};
        xcb_configure_window(c, client, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    }
    xcb_flush(c);

    // The window manager and the program answer in their own time, slowly
    // on a busy machine: a window whose size has not moved at all by then
    // refused it.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        const QSize now = clientSize(c, client);
        if (!now.isValid())
            throw Error(Failure::unavailable);
        if (now != before)
            return;
        QThread::msleep(10);
    }
    throw Error(Failure::fixedSize);
}

} // namespace vido
