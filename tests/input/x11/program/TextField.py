#!/usr/bin/python3
# A GTK window with a text field and a password field, on the accessibility
# bus, for the live keyboard tests. Prints the window's id and the password
# field's root rectangle, then "ready" once it is shown.
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

window = Gtk.Window(title="GTK-Feld")
window.set_default_size(400, 120)
window.move(100, 600)
fields = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
field = Gtk.Entry()
password = Gtk.Entry()
password.set_visibility(False)
fields.pack_start(field, False, False, 0)
fields.pack_start(password, False, False, 0)
window.add(fields)
window.connect("destroy", Gtk.main_quit)


def announce(*_):
    print(window.get_window().get_xid(), flush=True)
    _, x, y = window.get_window().get_origin()
    allocation = password.get_allocation()
    print(x + allocation.x, y + allocation.y, allocation.width, allocation.height, flush=True)
    print("ready", flush=True)
    return False


announced = []


def mapped(*_):
    # Map events of the widgets' own windows reach the window too: once is enough.
    if not announced:
        announced.append(True)
        GLib.timeout_add(300, announce)
    return False


window.connect("map-event", mapped)
window.show_all()
field.grab_focus()
Gtk.main()
