#!/usr/bin/python3
# A GTK window that never takes the focus, with one button, on the
# accessibility bus. Prints the window's id and the button's root rectangle,
# then "ready" once it is shown.
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

window = Gtk.Window(title="GTK-Knopf")
window.set_accept_focus(False)
window.set_focus_on_map(False)
window.set_default_size(300, 120)
window.move(1200, 600)
button = Gtk.Button(label="Weiter")
button.set_can_focus(False)
window.add(button)
window.connect("destroy", Gtk.main_quit)


def announce(*_):
    print(window.get_window().get_xid(), flush=True)
    _, x, y = button.get_window().get_origin()
    allocation = button.get_allocation()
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
Gtk.main()
