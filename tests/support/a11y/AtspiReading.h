#pragma once

#include <QString>
#include <optional>

// GLib names struct members after Qt's keywords.
#undef signals
#undef slots
#include <atspi/atspi.h>

namespace vido {

// A string libatspi hands over, freed.
inline QString owned(gchar* text)
{
    const QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

// The text an element offers as a screen reader reads it; none without a text interface.
inline std::optional<QString> offeredText(AtspiAccessible* node)
{
    AtspiText* text = atspi_accessible_get_text_iface(node);
    if (!text)
        return std::nullopt;
    const QString result = owned(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
    return result;
}

// The program with process id `pid` among the bus's applications; a reference the caller drops.
inline AtspiAccessible* applicationOf(guint pid)
{
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (application && atspi_accessible_get_process_id(application, nullptr) == pid)
            found = application;
        else if (application)
            g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

} // namespace vido
