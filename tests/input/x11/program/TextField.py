#!/usr/bin/python3
# A GTK window with one text field, on the accessibility bus, for the live
# keyboard tests. Prints the window's id, then "ready" once it is shown.
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

window = Gtk.Window(title="GTK-Feld")
window.set_default_size(400, 120)
window.move(100, 600)
field = Gtk.Entry()
window.add(field)
window.connect("destroy", Gtk.main_quit)


def announce(*_):
    print(window.get_window().get_xid(), flush=True)
    print("ready", flush=True)
    return False


window.connect("map-event", lambda *_: GLib.timeout_add(300, announce))
window.show_all()
field.grab_focus()
Gtk.main()
