#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""settings_portal.py CONTRAST_FILE: a stand-in settings portal on the
session bus (python3-dbus): org.freedesktop.portal.Desktop serving
org.freedesktop.portal.Settings ReadOne and Read for the appearance setting
"contrast", whose value is the number in CONTRAST_FILE; when that file
changes, SettingChanged says so. Prints "ready" once it holds its name.

Run by Debian's own python3, the one python3-dbus and python3-gi serve."""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.portal.Settings"
NAMESPACE, KEY = "org.freedesktop.appearance", "contrast"


def read_value(path):
    try:
        with open(path, encoding="ascii") as f:
            return int(f.read().strip() or "0")
    except (OSError, ValueError):
        return 0


class Settings(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.path = path
        self.value = read_value(path)

    def lookup(self, namespace, key):
        if (namespace, key) != (NAMESPACE, KEY):
            raise dbus.exceptions.DBusException("no such setting", name="org.freedesktop.portal.Error.NotFound")
        return dbus.UInt32(self.value, variant_level=1)

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        return self.lookup(namespace, key)

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        return dbus.UInt32(self.lookup(namespace, key), variant_level=2)

    @dbus.service.signal(INTERFACE, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    def follow_file(self):
        value = read_value(self.path)
        if value != self.value:
            self.value = value
            self.SettingChanged(NAMESPACE, KEY, dbus.UInt32(value, variant_level=1))
        return True


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    settings = Settings(bus, sys.argv[1])
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)  # held while it runs
    GLib.timeout_add(20, settings.follow_file)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
