#include "platform/input/X11SystemCursor.h"

#include "platform/input/XcbConnection.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xfixes.h>

namespace vido {

namespace {

class X11SystemCursor final : public SystemCursor {
public:
    X11SystemCursor()
    {
        if (!x_.ok())
            return;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x_.get(), &xcb_xfixes_id);
        if (!extension || !extension->present)
            return;
        xcb_xfixes_query_version_reply_t* version
            = xcb_xfixes_query_version_reply(x_.get(), xcb_xfixes_query_version(x_.get(), 4, 0), nullptr);
        if (!version)
            return;
        std::free(version);
        firstEvent_ = extension->first_event;
        xcb_xfixes_select_cursor_input(x_.get(), x_.root(), XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
        xcb_flush(x_.get());
        usable_ = true;
    }

    std::optional<uint64_t> currentSerial() override
    {
        if (!usable_)
            return std::nullopt;
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            if ((event->response_type & 0x7f) == firstEvent_ + XCB_XFIXES_CURSOR_NOTIFY)
                serial_ = reinterpret_cast<xcb_xfixes_cursor_notify_event_t*>(event)->cursor_serial;
            std::free(event);
        }
        if (!serial_) {
            if (const auto current = image())
                serial_ = current->serial;
        }
        return serial_;
    }

    std::optional<CursorImage> image() override
    {
        if (!usable_)
            return std::nullopt;
        xcb_xfixes_get_cursor_image_reply_t* reply
            = xcb_xfixes_get_cursor_image_reply(x_.get(), xcb_xfixes_get_cursor_image(x_.get()), nullptr);
        if (!reply)
            return std::nullopt;
        CursorImage cursor;
        cursor.serial = reply->cursor_serial;
        cursor.hotX = reply->xhot;
        cursor.hotY = reply->yhot;
        // Pixels arrive as premultiplied ARGB words.
        QImage image(reply->width, reply->height, QImage::Format_ARGB32_Premultiplied);
        const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply);
        for (int y = 0; y < reply->height && !image.isNull(); ++y)
            std::memcpy(image.scanLine(y), pixels + size_t(y) * reply->width, size_t(reply->width) * 4);
        cursor.image = image;
        std::free(reply);
        return cursor;
    }

private:
    XcbConnection x_;
    bool usable_ = false;
    uint8_t firstEvent_ = 0;
    std::optional<uint64_t> serial_;
};

} // namespace

std::unique_ptr<SystemCursor> makeX11SystemCursor() { return std::make_unique<X11SystemCursor>(); }

} // namespace vido
