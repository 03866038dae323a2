#!/usr/bin/python3
# A real GTK window for the privacy benchmark: Adwaita dark, 13 px text, on a
# dark desktop that fills the screen, holding an e-mail address, a card
# number, an IBAN, a phone number and a password, each behind its label.
# Prints "window X Y W H", then "secret NAME X Y W H" for each value (root
# rectangles of the values' labels), then "ready" once it is drawn.
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

Gtk.Settings.get_default().set_property("gtk-application-prefer-dark-theme", True)
style = Gtk.CssProvider()
style.load_from_data(b"label { font-size: 13px; } .desktop { background-color: #1D2330; }")
Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), style, Gtk.STYLE_PROVIDER_PRIORITY_USER)

screen = Gdk.Display.get_default().get_monitor(0).get_geometry()
desktop = Gtk.Window(title="Schreibtisch")
desktop.set_type_hint(Gdk.WindowTypeHint.DESKTOP)
desktop.set_decorated(False)
desktop.get_style_context().add_class("desktop")
desktop.move(0, 0)
desktop.set_default_size(screen.width, screen.height)

window = Gtk.Window(title="Konto – Einstellungen")
window.set_transient_for(desktop)
window.set_titlebar(Gtk.HeaderBar(title="Konto – Einstellungen", show_close_button=True))
window.set_default_size(800, 400)
window.move(560, 300)
grid = Gtk.Grid(column_spacing=24, row_spacing=18, margin=30)
values = [
    ("email", "E-Mail:", "lena.koch@example.org"),
    ("card", "Karte:", "4111 1111 1111 1111"),
    ("iban", "IBAN:", "DE44 5001 0517 5407 3249 31"),
    ("phone", "Telefon:", "+49 89 12345678"),
    ("term", "Passwort:", "Tr0ub4dor&3"),
]
shown = []
grid.attach(Gtk.Label(label="Kontodaten", halign=Gtk.Align.START), 0, 0, 2, 1)
for row, (name, label, words) in enumerate(values, start=1):
    grid.attach(Gtk.Label(label=label, halign=Gtk.Align.START), 0, row, 1, 1)
    value = Gtk.Label(label=words, halign=Gtk.Align.START)
    grid.attach(value, 1, row, 1, 1)
    shown.append((name, value))
window.add(grid)


def rectangle(widget):
    _, x, y = window.get_window().get_origin()
    dx, dy = widget.translate_coordinates(window, 0, 0)
    allocation = widget.get_allocation()
    return f"{x + dx} {y + dy} {allocation.width} {allocation.height}"


def announce():
    _, x, y = window.get_window().get_origin()
    print("window", x, y, window.get_allocated_width(), window.get_allocated_height(), flush=True)
    for name, value in shown:
        print("secret", name, rectangle(value), flush=True)
    print("ready", flush=True)
    return False


window.connect("destroy", Gtk.main_quit)
desktop.show_all()
window.show_all()
# Mapped and drawn by then: no window manager stands between.
GLib.timeout_add(500, announce)
Gtk.main()
