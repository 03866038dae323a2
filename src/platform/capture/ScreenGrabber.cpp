#include "platform/capture/ScreenGrabber.h"

#include "platform/capture/MonotonicClock.h"
#include "platform/capture/PointerPainting.h"
#include "platform/capture/X11Windows.h"

#include <QCoreApplication>
#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

namespace vido {

using x11::Reply;
using x11::reply;

namespace {


Error displayLost()
{
    return Error(QCoreApplication::translate("ScreenGrabber", "Der aufgenommene Bildschirm ist nicht mehr verfügbar."));
}

Error windowClosed()
{
    return Error(QCoreApplication::translate("ScreenGrabber", "Das aufgenommene Fenster wurde geschlossen."));
}

struct Click {
    int x, y; // root pixels
    uint64_t at;
};

} // namespace

struct ScreenGrabber::State {
    Options options;
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0, randrEvent = 0;
    xcb_damage_damage_t damage = 0;
    xcb_xfixes_region_t region = 0;

    // The drawable read and the rectangle of it that is captured.
    xcb_drawable_t drawable = 0;
    QRect rect; // in the drawable's coordinates
    QPoint rootOrigin; // where rect's corner lies on the root window
    xcb_window_t frameWindow = 0; // window capture: the top-level frame
    xcb_pixmap_t pixmap = 0;

    // The shared-memory copy of the source, kept whole between frames.
    xcb_shm_seg_t segment = 0;
    uint8_t* memory = nullptr;
    size_t memorySize = 0;

    // What painting over the excluded windows needs, kept from the X events
    // instead of asked for every frame: the top levels (none: to be read),
    // the excluded ones' shapes and the desktop picture.
    uint8_t shapeEvent = 0;
    std::optional<std::vector<x11::TopLevel>> knownTops;
    std::map<xcb_window_t, std::vector<QRect>> shapes;
    std::optional<xcb_pixmap_t> background;
    xcb_atom_t backgroundAtom = 0;

    std::shared_ptr<FramePool> pool = std::make_shared<FramePool>();
    std::deque<Click> clicks;
    uint16_t buttons = 0;
    uint32_t cursorSerial = 0;
    QPoint cursorAt;

    ~State()
    {
        if (c) {
            if (segment)
                xcb_shm_detach(c, segment);
            if (pixmap)
                xcb_free_pixmap(c, pixmap);
            xcb_flush(c);
            xcb_disconnect(c);
        }
        if (memory)
            munmap(memory, memorySize);
    }

    void attachMemory(size_t size)
    {
        if (size <= memorySize)
            return;
        if (segment) {
            xcb_shm_detach(c, segment);
            munmap(memory, memorySize);
            memory = nullptr;
        }
        const int fd = memfd_create("vido-capture", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, off_t(size)) < 0) {
            if (fd >= 0)
                close(fd);
            throw Error(
                QCoreApplication::translate("ScreenGrabber", "Für die Bildschirmaufnahme ist nicht genug Speicher frei."));
        }
        void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped == MAP_FAILED) {
            close(fd);
            throw Error(
                QCoreApplication::translate("ScreenGrabber", "Für die Bildschirmaufnahme ist nicht genug Speicher frei."));
        }
        memory = static_cast<uint8_t*>(mapped);
        memorySize = size;
        segment = xcb_generate_id(c);
        xcb_shm_attach_fd(c, segment, fd, 0); // xcb closes the descriptor
    }

    // Names the frame's current pixmap; false when the window is gone.
    bool nameWindowPixmap()
    {
        if (pixmap)
            xcb_free_pixmap(c, pixmap);
        pixmap = xcb_generate_id(c);
        auto error = reply(xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, frameWindow, pixmap)));
        auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr));
        if (error || !geometry)
            return false;
        drawable = pixmap;
        rect = QRect(0, 0, geometry->width, geometry->height);
        attachMemory(size_t(rect.width()) * size_t(rect.height()) * 4);
        return true;
    }

    // Reads horizontal bands of the source into shared memory.
    bool readBands(const std::vector<std::pair<int, int>>& bands)
    {
        const int stride = rect.width() * 4;
        std::vector<xcb_shm_get_image_cookie_t> cookies;
        for (auto [top, bottom] : bands)
            cookies.push_back(xcb_shm_get_image(c, drawable, int16_t(rect.x()), int16_t(top), uint16_t(rect.width()),
                                                uint16_t(bottom - top), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment,
                                                uint32_t((top - rect.y()) * stride)));
        bool ok = true;
        for (auto cookie : cookies)
            ok = reply(xcb_shm_get_image_reply(c, cookie, nullptr)) != nullptr && ok;
        return ok;
    }

    // The damaged rows of the captured rectangle as merged bands.
    std::vector<std::pair<int, int>> damagedBands()
    {
        xcb_damage_subtract(c, damage, XCB_NONE, region);
        auto fetched = reply(xcb_xfixes_fetch_region_reply(c, xcb_xfixes_fetch_region(c, region), nullptr));
        std::vector<std::pair<int, int>> bands;
        if (!fetched)
            return bands;
        xcb_rectangle_t* rects = xcb_xfixes_fetch_region_rectangles(fetched.get());
        for (int i = 0; i < xcb_xfixes_fetch_region_rectangles_length(fetched.get()); ++i) {
            const QRect damaged = QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height) & rect;
            if (!damaged.isEmpty())
                bands.emplace_back(damaged.top(), damaged.bottom() + 1);
        }
        std::sort(bands.begin(), bands.end());
        std::vector<std::pair<int, int>> merged;
        for (auto band : bands) {
            if (!merged.empty() && band.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, band.second);
            else
                merged.push_back(band);
        }
        return merged;
    }

    // The rows of a window's bounding shape (root pixels) as a few boxes:
    // one per band of rows, spanning the shape's pixels in that band. A
    // drawing layer covers the screen but shows only its strokes.
    const std::vector<QRect>& shapeBoxes(const x11::TopLevel& top)
    {
        if (auto known = shapes.find(top.frame); known != shapes.end())
            return known->second;
        // Told of every later change before this reply arrives.
        xcb_shape_select_input(c, top.frame, 1);
        std::vector<QRect>& boxes = shapes[top.frame];
        auto shape = reply(xcb_shape_get_rectangles_reply(
            c, xcb_shape_get_rectangles(c, top.frame, XCB_SHAPE_SK_BOUNDING), nullptr));
        if (!shape)
            return boxes = {top.rect};
        const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(shape.get());
        const int count = xcb_shape_get_rectangles_rectangles_length(shape.get());
        if (count == 1) // unshaped, or one box
            return boxes = {QRect(rects[0].x, rects[0].y, rects[0].width, rects[0].height).translated(top.rect.topLeft())
                            & top.rect};
        constexpr int bandRows = 64;
        std::map<int, QRect> bands;
        for (int i = 0; i < count; ++i) {
            const QRect r = QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height).translated(top.rect.topLeft())
                            & top.rect;
            for (int band = r.top() / bandRows; !r.isEmpty() && band <= r.bottom() / bandRows; ++band) {
                const QRect part = r & QRect(r.left(), band * bandRows, r.width(), bandRows);
                bands[band] = bands[band].isNull() ? part : bands[band] | part;
            }
        }
        for (const auto& [band, box] : bands)
            boxes.push_back(box);
        return boxes;
    }

    const std::vector<x11::TopLevel>& topLevels()
    {
        if (!knownTops)
            knownTops = x11::topLevels(c, root);
        return *knownTops;
    }

    xcb_pixmap_t desktopPicture()
    {
        if (!background) {
            background = XCB_NONE;
            auto property = reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, backgroundAtom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
            if (property && property->format == 32 && xcb_get_property_value_length(property.get()) == 4)
                background = *static_cast<uint32_t*>(xcb_get_property_value(property.get()));
        }
        return *background;
    }

    // Forgets what an event changed; true when it was one of these.
    bool forget(const xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == shapeEvent + XCB_SHAPE_NOTIFY) {
            shapes.erase(reinterpret_cast<const xcb_shape_notify_event_t*>(event)->affected_window);
            return true;
        }
        switch (type) {
        case XCB_CREATE_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
            // Shapes are kept in root pixels: a moved window's are stale too.
            knownTops.reset();
            shapes.clear();
            return true;
        case XCB_PROPERTY_NOTIFY:
            if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == backgroundAtom)
                background.reset();
            return true;
        default:
            return false;
        }
    }

    // Repaints `areas` (root pixels) from the desktop picture and the windows
    // that are not excluded, in stacking order. Every piece is asked for
    // before the first is read: one wait, not one per window and area.
    void repaint(CapturedFrame& frame, const std::vector<QRect>& areas, const std::vector<x11::TopLevel>& windows,
                 xcb_pixmap_t background)
    {
        struct Piece {
            xcb_get_image_cookie_t cookie;
            QRect area; // root pixels
        };
        std::vector<Piece> pieces;
        std::map<xcb_window_t, xcb_pixmap_t> contents;
        const auto ask = [&](xcb_drawable_t source, QRect area, QPoint sourceOrigin) {
            const QRect from = area.translated(-sourceOrigin);
            pieces.push_back({xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, source, int16_t(from.x()), int16_t(from.y()),
                                            uint16_t(from.width()), uint16_t(from.height()), ~0u),
                              area});
        };
        for (const QRect& area : areas) {
            const QPoint to = area.topLeft() - rect.topLeft();
            for (int row = 0; row < area.height(); ++row)
                std::memset(frame.pixels.data() + size_t(to.y() + row) * size_t(frame.stride) + size_t(to.x()) * 4, 0,
                            size_t(area.width()) * 4);
            if (background != XCB_NONE)
                ask(background, area, QPoint());
            for (const auto& other : windows) {
                if (!other.viewable || isExcluded(other))
                    continue;
                const QRect overlap = other.rect & area;
                if (overlap.isEmpty())
                    continue;
                auto [named, added] = contents.try_emplace(other.frame, XCB_NONE);
                if (added) {
                    named->second = xcb_generate_id(c);
                    xcb_composite_name_window_pixmap(c, other.frame, named->second);
                }
                ask(named->second, overlap, other.rect.topLeft());
            }
        }
        for (const Piece& piece : pieces) {
            auto image = reply(xcb_get_image_reply(c, piece.cookie, nullptr));
            const QRect& area = piece.area;
            if (!image || xcb_get_image_data_length(image.get()) < area.width() * area.height() * 4)
                continue;
            const uint8_t* data = xcb_get_image_data(image.get());
            const QPoint to = area.topLeft() - rect.topLeft();
            for (int row = 0; row < area.height(); ++row)
                std::memcpy(frame.pixels.data() + size_t(to.y() + row) * size_t(frame.stride) + size_t(to.x()) * 4,
                            data + size_t(row) * size_t(area.width()) * 4, size_t(area.width()) * 4);
        }
        for (const auto& [window, pixmap] : contents)
            xcb_free_pixmap(c, pixmap);
    }

    bool isExcluded(const x11::TopLevel& top) const
    {
        return top.pid == *options.filter.excludedPid && !options.filter.exceptedWindows.contains(top.client)
               && !options.filter.exceptedWindows.contains(top.frame);
    }

    // Where the excluded application's windows show (root pixels, within the
    // captured rectangle).
    std::vector<QRect> excludedAreas(const std::vector<x11::TopLevel>& windows)
    {
        std::vector<QRect> areas;
        for (const auto& top : windows) {
            if (!top.viewable || !isExcluded(top))
                continue;
            for (const QRect& box : shapeBoxes(top)) {
                const QRect area = box & rect;
                if (!area.isEmpty() && std::find(areas.begin(), areas.end(), area) == areas.end())
                    areas.push_back(area);
            }
        }
        return areas;
    }

    // Repaints the windows of the excluded application from what lies beneath
    // them: the desktop background, then every other window in stacking order.
    // A drawing layer's shape may change while the picture is read: `before`
    // holds where they showed just before, which is painted over as well.
    void paintOver(CapturedFrame& frame, std::vector<QRect> before)
    {
        const auto& windows = topLevels();
        for (const QRect& area : excludedAreas(windows))
            if (std::find(before.begin(), before.end(), area) == before.end())
                before.push_back(area);
        repaint(frame, before, windows, desktopPicture());
    }
};

ScreenGrabber::ScreenGrabber(const Options& options, Deliver deliver, Lost lost)
    : state_(std::make_unique<State>()), deliver_(std::move(deliver)), lost_(std::move(lost))
{
    State& s = *state_;
    s.options = options;
    s.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(s.c))
        throw displayLost();
    s.root = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data->root;

    auto shm = reply(xcb_shm_query_version_reply(s.c, xcb_shm_query_version(s.c), nullptr));
    auto fixes = reply(xcb_xfixes_query_version_reply(s.c, xcb_xfixes_query_version(s.c, 5, 0), nullptr));
    auto damage = reply(xcb_damage_query_version_reply(s.c, xcb_damage_query_version(s.c, 1, 1), nullptr));
    if (!shm || !fixes || !damage)
        throw Error(
            QCoreApplication::translate("ScreenGrabber", "Der X-Server bietet die für die Aufnahme nötigen Erweiterungen nicht an."));
    s.damageEvent = xcb_get_extension_data(s.c, &xcb_damage_id)->first_event;
    s.randrEvent = xcb_get_extension_data(s.c, &xcb_randr_id)->first_event;
    xcb_randr_select_input(s.c, s.root, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);

    const bool needsComposite = options.filter.style == CaptureFilter::Style::window || options.filter.excludedPid;
    if (needsComposite) {
        auto composite = reply(xcb_composite_query_version_reply(s.c, xcb_composite_query_version(s.c, 0, 4), nullptr));
        if (!composite)
            throw Error(
                QCoreApplication::translate("ScreenGrabber", "Der X-Server bietet keine Composite-Erweiterung an."));
    }

    if (options.filter.style == CaptureFilter::Style::window) {
        s.frameWindow = x11::topLevelOf(s.c, s.root, options.filter.window.id);
        if (s.frameWindow == XCB_WINDOW_NONE)
            throw windowClosed();
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(s.c, s.frameWindow, XCB_CW_EVENT_MASK, &events);
        xcb_composite_redirect_window(s.c, s.frameWindow, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        if (!s.nameWindowPixmap())
            throw windowClosed();
        auto geometry = reply(xcb_get_geometry_reply(s.c, xcb_get_geometry(s.c, s.frameWindow), nullptr));
        auto at = reply(xcb_translate_coordinates_reply(s.c, xcb_translate_coordinates(s.c, s.frameWindow, s.root, 0, 0), nullptr));
        if (geometry && at)
            s.rootOrigin = QPoint(at->dst_x - geometry->border_width, at->dst_y - geometry->border_width);
    } else {
        const QRect display = options.filter.display.frame;
        s.rect = options.sourceRect ? options.sourceRect->translated(display.topLeft()) & display : display;
        if (s.rect.isEmpty())
            throw displayLost();
        s.drawable = s.root;
        s.rootOrigin = s.rect.topLeft();
        s.attachMemory(size_t(s.rect.width()) * size_t(s.rect.height()) * 4);
        if (options.filter.excludedPid) {
            xcb_composite_redirect_subwindows(s.c, s.root, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
            const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(s.c, s.root, XCB_CW_EVENT_MASK, &events);
            s.shapeEvent = xcb_get_extension_data(s.c, &xcb_shape_id)->first_event;
            s.backgroundAtom = x11::atom(s.c, "_XROOTPMAP_ID");
        }
    }
    s.damage = xcb_generate_id(s.c);
    xcb_damage_create(s.c, s.damage, s.options.filter.style == CaptureFilter::Style::window ? s.frameWindow : s.root,
                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    s.region = xcb_generate_id(s.c);
    xcb_xfixes_create_region(s.c, s.region, 0, nullptr);
    if (!s.readBands({{s.rect.top(), s.rect.bottom() + 1}}))
        throw displayLost();

    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { run(); });
}

ScreenGrabber::~ScreenGrabber()
{
    stop();
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

void ScreenGrabber::stop()
{
    if (!stopping_.exchange(true) && wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    }
    if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id())
        thread_.join();
}

void ScreenGrabber::run()
{
    State& s = *state_;
    const int fps = std::max(1, s.options.framesPerSecond);
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    const long interval = 1000000000L / fps;
    itimerspec spec{{interval / 1000000000L, interval % 1000000000L}, {0, 1}};
    timerfd_settime(timer, 0, &spec, nullptr);

    bool first = true, damaged = false, resized = false;
    uint64_t lastSent = 0;
    std::optional<Error> lostWith;
    const bool windowCapture = s.options.filter.style == CaptureFilter::Style::window;
    const bool paintsOver = s.options.filter.excludedPid && !windowCapture;
    const auto handleEvents = [&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(s.c)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == s.damageEvent + XCB_DAMAGE_NOTIFY) {
                damaged = true;
            } else if (paintsOver && s.forget(event)) {
            } else if (type == XCB_CONFIGURE_NOTIFY && windowCapture) {
                auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (configure->window == s.frameWindow) {
                    s.rootOrigin = QPoint(configure->x - configure->border_width, configure->y - configure->border_width);
                    if (configure->width + 2 * configure->border_width != s.rect.width()
                        || configure->height + 2 * configure->border_width != s.rect.height())
                        resized = true;
                }
            } else if (type == XCB_DESTROY_NOTIFY && windowCapture) {
                if (reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == s.frameWindow)
                    lostWith = windowClosed();
            } else if (type == s.randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY && !windowCapture) {
                const auto displays = x11::monitors(s.c, s.root);
                const bool present = std::any_of(displays.begin(), displays.end(), [&](const CaptureDisplay& d) {
                    return d.id == s.options.filter.display.id && d.frame.contains(s.rect);
                });
                if (!present)
                    lostWith = displayLost();
            }
            std::free(event);
        }
    };

    for (;;) {
        pollfd fds[3] = {{xcb_get_file_descriptor(s.c), POLLIN, 0}, {timer, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        poll(fds, 3, 1000);
        handleEvents();
        if (xcb_connection_has_error(s.c))
            lostWith = windowCapture ? windowClosed() : displayLost();
        if (lostWith) {
            lost_(*lostWith);
            break;
        }
        uint64_t expirations = 0;
        const bool tick = read(timer, &expirations, sizeof expirations) == sizeof expirations;
        // More than one expiry: the frame times between went by without a picture.
        if (tick && expirations > 1)
            missed_ += expirations - 1;
        const bool last = stopping_.load();
        if (!tick && !last)
            continue;

        const uint64_t now = monotonicNanoseconds();
        if (resized) {
            if (!s.nameWindowPixmap()) {
                lost_(windowClosed());
                break;
            }
            resized = false;
            first = true;
        }
        std::vector<std::pair<int, int>> bands;
        if (damaged) {
            bands = s.damagedBands();
            damaged = false;
        }

        // The pointer: its image and position, and the presses for rings.
        Reply<xcb_xfixes_get_cursor_image_reply_t> cursor(nullptr, &std::free);
        bool pointerChanged = false;
        if (s.options.showsCursor) {
            cursor = reply(xcb_xfixes_get_cursor_image_reply(s.c, xcb_xfixes_get_cursor_image(s.c), nullptr));
            if (cursor) {
                const QPoint at(cursor->x, cursor->y);
                pointerChanged = cursor->cursor_serial != s.cursorSerial || at != s.cursorAt;
                s.cursorSerial = cursor->cursor_serial;
                s.cursorAt = at;
            }
        }
        if (s.options.showMouseClicks) {
            auto pointer = reply(xcb_query_pointer_reply(s.c, xcb_query_pointer(s.c, s.root), nullptr));
            if (pointer) {
                const uint16_t pressed = pointer->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3);
                if ((pressed & ~s.buttons) && !clickRingsPaused())
                    s.clicks.push_back(Click{pointer->root_x, pointer->root_y, now});
                s.buttons = pressed;
            }
            while (!s.clicks.empty() && double(now - s.clicks.front().at) / 1e9 >= clickRingSeconds + 1.0 / fps)
                s.clicks.pop_front();
        }

        const bool due = first || last || !bands.empty() || pointerChanged || !s.clicks.empty()
                         || now - lastSent >= 1000000000ull;
        if (!due)
            continue;
        if (first || last) {
            bands = {{s.rect.top(), s.rect.bottom() + 1}};
        }
        std::vector<QRect> excludedBefore;
        if (paintsOver)
            excludedBefore = s.excludedAreas(s.topLevels());
        if (!bands.empty() && !s.readBands(bands)) {
            if (last)
                break;
            lost_(windowCapture ? windowClosed() : displayLost());
            break;
        }
        first = false;
        // A shape changed before the picture was read arrived with it.
        if (paintsOver)
            handleEvents();

        std::shared_ptr<CapturedFrame> frame = s.pool->acquire();
        frame->resize(s.rect.width(), s.rect.height());
        frame->stamp = now;
        // Only a picture of the source alone tells which rows changed.
        const bool drawnOver = s.options.filter.excludedPid || cursor || !s.clicks.empty() || pointerChanged;
        if (drawnOver)
            frame->changedRows.reset();
        else if (bands.empty())
            frame->changedRows = std::pair(0, 0);
        else
            frame->changedRows = std::pair(bands.front().first - s.rect.y(), bands.back().second - s.rect.y());
        std::memcpy(frame->pixels.data(), s.memory, frame->pixels.size());
        if (paintsOver)
            s.paintOver(*frame, std::move(excludedBefore));
        if (cursor) {
            const auto* image = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
            blendCursor(*frame, image, cursor->width, cursor->height, cursor->x - cursor->xhot - s.rootOrigin.x(),
                        cursor->y - cursor->yhot - s.rootOrigin.y());
        }
        for (const Click& click : s.clicks)
            drawClickRing(*frame, click.x - s.rootOrigin.x(), click.y - s.rootOrigin.y(), double(now - click.at) / 1e9);
        deliver_(std::move(frame));
        lastSent = now;
        if (last)
            break;
    }
    close(timer);
}

} // namespace vido
