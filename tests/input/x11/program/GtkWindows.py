#!/usr/bin/python3
# GTK windows on the accessibility bus for the live input tests: a window with
# a text field and a password field, or with the argument "button" a window
# that never takes the focus, with one button. Prints the window's id and the
# root rectangle of the password field or the button, then "ready" once it is
# shown. With the argument "menu", a window with a menu bar: the rectangle is
# that of its menu "Datei"; once the menu is open it prints "menu", the menu's
# window and the root rectangle of its item "Speichern".
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

if sys.argv[1:] == ["menu"]:
    window = Gtk.Window(title="GTK-Menü")
    window.set_default_size(400, 300)
    window.move(700, 200)
    bar = Gtk.MenuBar()
    shown = Gtk.MenuItem(label="Datei")
    menu = Gtk.Menu()
    for label in ("Öffnen", "Speichern", "Beenden"):
        menu.append(Gtk.MenuItem(label=label))
    shown.set_submenu(menu)
    bar.append(shown)
    column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    column.pack_start(bar, False, False, 0)
    column.pack_start(Gtk.Label(label="Darunter"), True, True, 0)
    window.add(column)
    focused = None

    def opened(*_):
        # Once the menu is on screen: its window and the root rectangle of "Speichern".
        def tell():
            item = menu.get_children()[1]
            _, x, y = menu.get_window().get_origin()
            allocation = item.get_allocation()
            print("menu", menu.get_toplevel().get_window().get_xid(), x + allocation.x, y + allocation.y,
                  allocation.width, allocation.height, flush=True)
            return False
        GLib.timeout_add(300, tell)

    menu.connect("show", opened)
elif sys.argv[1:] == ["button"]:
    window = Gtk.Window(title="GTK-Knopf")
    window.set_accept_focus(False)
    window.set_focus_on_map(False)
    window.set_default_size(300, 120)
    window.move(1200, 600)
    shown = Gtk.Button(label="Weiter")
    shown.set_can_focus(False)
    window.add(shown)
    focused = None
else:
    window = Gtk.Window(title="GTK-Feld")
    window.set_default_size(400, 120)
    window.move(100, 600)
    fields = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    focused = Gtk.Entry()
    shown = Gtk.Entry()
    shown.set_visibility(False)
    fields.pack_start(focused, False, False, 0)
    fields.pack_start(shown, False, False, 0)
    window.add(fields)
window.connect("destroy", Gtk.main_quit)


def announce(*_):
    print(window.get_window().get_xid(), flush=True)
    _, x, y = window.get_window().get_origin()
    allocation = shown.get_allocation()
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
if focused:
    focused.grab_focus()
Gtk.main()
