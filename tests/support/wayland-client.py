#!/usr/bin/python3
# A GTK 4 window on Wayland for the compositor tests: titled by the first argument, sized by
# the second (WIDTHxHEIGHT). A line "title TEXT" on standard input retitles it. It ends at the
# end of its input, when closed, or when terminated. Run it with DBUS_SESSION_BUS_ADDRESS=
# disabled: and GTK_A11Y=none, so that it starts no bus of its own.
import signal
import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title = sys.argv[1] if len(sys.argv) > 1 else "Wayland client"
    width, height = (int(v) for v in (sys.argv[2] if len(sys.argv) > 2 else "360x240").split("x"))
    loop = GLib.MainLoop()
    window = Gtk.Window(title=title)
    window.set_default_size(width, height)
    window.set_child(Gtk.Label(label=title))
    window.connect("close-request", lambda *_: loop.quit() or False)

    def on_input(channel, condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        if line.startswith("title "):
            window.set_title(line[len("title "):].rstrip("\n"))
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.IO_IN | GLib.IO_HUP, on_input)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit() or False)
    window.present()
    loop.run()


main()
