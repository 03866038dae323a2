#include "platform/capture/DesktopPicture.h"

#include "platform/capture/X11Windows.h"

#include <cstring>

namespace vido {

QImage desktopPicture(QRect area)
{
    const x11::Connection connection = x11::openConnection();
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) || area.isEmpty())
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_pixmap_t pixmap = XCB_NONE;
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        const auto values = x11::cardinals(c, root, x11::atom(c, name), XCB_ATOM_PIXMAP);
        if (!values.empty() && values.front() != XCB_NONE) {
            pixmap = values.front();
            break;
        }
    }
    if (pixmap == XCB_NONE)
        return {};
    auto geometry = x11::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr));
    if (!geometry || geometry->depth < 24)
        return {};
    const QRect cut = area & QRect(0, 0, geometry->width, geometry->height);
    if (cut.isEmpty())
        return {};
    auto image = x11::reply(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, int16_t(cut.x()), int16_t(cut.y()), uint16_t(cut.width()),
                         uint16_t(cut.height()), ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < cut.width() * cut.height() * 4)
        return {};
    // 32 bits a pixel, blue first: the layout of RGB32.
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QImage part(xcb_get_image_data(image.get()), cut.width(), cut.height(), cut.width() * 4, QImage::Format_RGB32);
    for (int row = 0; row < cut.height(); ++row)
        std::memcpy(picture.scanLine(cut.y() - area.y() + row) + (cut.x() - area.x()) * 4, part.constScanLine(row),
                    size_t(cut.width()) * 4);
    return picture;
}

} // namespace vido
