#!/usr/bin/python3
# A GTK 4 program's window for the X11 tests: a header bar (client-side decorations, with a
# shadow in _GTK_FRAME_EXTENTS while a compositor runs, dropped while maximised), titled by
# the first argument, sized by the second (WIDTHxHEIGHT). Ends when closed or terminated.
# Run it with DBUS_SESSION_BUS_ADDRESS=disabled: and GTK_A11Y=none, so that it starts no
# session or accessibility bus of its own.
import signal
import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title = sys.argv[1] if len(sys.argv) > 1 else "GTK 4 client"
    width, height = (int(v) for v in (sys.argv[2] if len(sys.argv) > 2 else "360x240").split("x"))
    loop = GLib.MainLoop()
    window = Gtk.Window(title=title)
    window.set_titlebar(Gtk.HeaderBar())
    window.set_default_size(width, height)
    window.set_child(Gtk.Label(label=title))
    window.connect("close-request", lambda *_: loop.quit() or False)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit() or False)
    window.present()
    loop.run()


main()
