#!/usr/bin/python3
# A GTK 3 program's window for the X11 tests: a header bar (client-side decorations, with a
# shadow in _GTK_FRAME_EXTENTS while a compositor runs, dropped while maximised), titled by
# the first argument, sized by the second (WIDTHxHEIGHT). Ends when closed or terminated.
# Run it with DBUS_SESSION_BUS_ADDRESS=disabled: and NO_AT_BRIDGE=1, so that it starts no
# session or accessibility bus of its own.
import signal
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title = sys.argv[1] if len(sys.argv) > 1 else "GTK 3 client"
    width, height = (int(v) for v in (sys.argv[2] if len(sys.argv) > 2 else "360x240").split("x"))
    window = Gtk.Window(title=title)
    bar = Gtk.HeaderBar(title=title, show_close_button=True)
    window.set_titlebar(bar)
    window.set_default_size(width, height)
    window.add(Gtk.Label(label=title))
    window.connect("destroy", lambda *_: Gtk.main_quit())
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: Gtk.main_quit() or False)
    window.show_all()
    Gtk.main()


main()
