#include "platform/a11y/AccessibilityBus.h"

#include <QtGlobal>
#include <dbus/dbus.h>

namespace vido {

namespace {

// The launcher may start on demand: give it as long as a first reading may take.
constexpr int launchTimeoutMs = 2000;

} // namespace

bool accessibilityBusFound()
{
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return true;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, false);
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* reply = call ? dbus_connection_send_with_reply_and_block(bus, call, launchTimeoutMs, &error) : nullptr;
    const char* address = nullptr;
    const bool found = reply && dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)
        && address && *address;
    if (reply)
        dbus_message_unref(reply);
    if (call)
        dbus_message_unref(call);
    dbus_error_free(&error);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return found;
}

} // namespace vido
