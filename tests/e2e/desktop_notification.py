#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""desktop_notification.py ORLIMET_DAYS DEFAULT_DAYS_INI: orlimet-days
--notify against a stand-in notification service (python3-dbus) on a private
bus of dbus-run-session that activates nothing: a special day gives exactly
one Notify call with the day's texts, an ordinary day none and no output; a
service that reads markup gets the body's markup escaped; no service and no
bus give one line on standard error and status 1.

Run by Debian's own python3, the one python3-dbus and python3-gi serve."""
import json
import os
import subprocess
import sys
import tempfile
import time

# A session bus that offers no service of the machine's own.
BUS_CONFIG = """<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
NAME = "org.freedesktop.Notifications"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def serve(log_path, capabilities):
    """The stand-in: records every call, one JSON line each."""
    import dbus
    import dbus.service
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()

    def record(entry):
        with open(log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry, ensure_ascii=False) + "\n")

    class Notifications(dbus.service.Object):
        @dbus.service.method(NAME, in_signature="", out_signature="as")
        def GetCapabilities(self):
            record({"call": "GetCapabilities"})
            return capabilities

        @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
        def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
            record({"call": "Notify", "app": str(app), "replaces": int(replaces), "icon": str(icon),
                    "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
                    "hints": {str(k): str(v) for k, v in hints.items()}, "timeout": int(timeout)})
            return 7

        @dbus.service.method(NAME, in_signature="", out_signature="ssss")
        def GetServerInformation(self):
            return ("stand-in", "Orlimet tests", "1", "1.2")

    served = Notifications(bus, "/org/freedesktop/Notifications")
    name = dbus.service.BusName(NAME, bus)  # held while it runs
    GLib.MainLoop().run()
    del served, name


class StandIn:
    def __init__(self, folder, capabilities):
        self.log = f"{folder}/calls.jsonl"
        if os.path.exists(self.log):
            os.remove(self.log)
        self.process = subprocess.Popen([sys.executable, __file__, "--serve", self.log, ",".join(capabilities)])
        deadline = time.monotonic() + 10
        while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{NAME}"],
                             capture_output=True, text=True).stdout.find("boolean true") < 0:
            if time.monotonic() > deadline:
                sys.exit("the stand-in service did not take its name")
            time.sleep(0.05)

    def calls(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            return [json.loads(line) for line in log]

    def stop(self):
        self.process.terminate()
        self.process.wait()


def notify(days, arguments, environment=None):
    result = subprocess.run([days, "--notify"] + arguments, capture_output=True, text=True, env=environment)
    return result.returncode, result.stdout, result.stderr


def hostile_day_file(folder):
    path = f"{folder}/hostile.ini"
    with open(path, "wb") as file:
        file.write(b"[<b>Bold</b> & co]\r\n256=<a href='file:///etc/passwd'>here</a>\x1b]0;T\x07\r\n"
                   b"[" + "Дни".encode("cp1251") + b"]\r\n256=" + "Программист".encode("cp1251") + b"\r\n")
    return path


def inside(days, default_file, folder):
    """The cases on the private bus."""
    hostile = hostile_day_file(folder)

    service = StandIn(folder, ["body"])
    status, out, err = notify(days, ["--date", "2027-09-13", "--lang", "en", default_file])
    check(status == 0 and out == "" and err == "", f"a special day: {status} {out!r} {err!r}")
    notes = [c for c in service.calls() if c["call"] == "Notify"]
    if check(len(notes) == 1, f"a special day: {len(notes)} notes"):
        check(notes[0] == {"call": "Notify", "app": "Orlimet", "replaces": 0, "icon": os.environ["ORLIMET_APPLICATION_ID"],
                           "summary": "Today is day 256 (13 Sep, Mon)",
                           "body": "Orlimet: The WORLD PROGRAMMERS' DAY!!!", "actions": [],
                           "hints": {"desktop-entry": os.environ["ORLIMET_APPLICATION_ID"]}, "timeout": -1}, f"the note: {notes[0]!r}")
        print("the note of 2027-09-13:", json.dumps(notes[0], ensure_ascii=False))

    before = len(service.calls())
    for date in ("2027-09-14", "2027-12-31"):
        status, out, err = notify(days, ["--date", date, default_file])
        check(status == 0 and out == "" and err == "", f"an ordinary day {date}: {status} {out!r} {err!r}")
    check(len(service.calls()) == before, f"an ordinary day reached the service: {service.calls()[before:]!r}")

    status, _, err = notify(days, ["--date", "2028-01-02", "--lang", "ru", default_file])
    notes = [c for c in service.calls() if c["call"] == "Notify"]
    check(status == 0 and notes[-1]["summary"] == "Сегодня день 2 (2 янв, Вс)" and
          notes[-1]["body"] == "Orlimet: День Бита\nДни заядлых математиков: Единственное простое чётное число",
          f"two groups in Russian: {status} {err!r} {notes[-1]!r}")

    # No markup reader: the text as it stands, control characters escaped.
    status, _, err = notify(days, ["--date", "2026-09-13", "--lang", "ru", hostile])
    body = service.calls()[-1]["body"]
    check(status == 0 and body == "<b>Bold</b> & co: <a href='file:///etc/passwd'>here</a>\\x1b]0;T\\x07\n"
          "Дни: Программист", f"no markup: {status} {err!r} {body!r}")

    # A day file grown by hand: whole lines while 8 KiB hold them, then "…";
    # one line longer than that is cut between two characters.
    for name, content, first in (
            ("many groups", b"".join(b"[G%d]\r\n256=Day number %d\r\n" % (i, i) for i in range(3000)),
             "G0: Day number 0"),
            ("one long line", b"[G]\r\n256=" + "Д".encode("cp1251") * 30_000 + b"\r\n", "G: ДДД")):
        path = f"{folder}/long.ini"
        with open(path, "wb") as file:
            file.write(content)
        status, _, err = notify(days, ["--date", "2026-09-13", path])
        body = service.calls()[-1]["body"]
        lines = body.split("\n")
        check(status == 0 and len(body.encode()) <= 8192 + len("\n…".encode()) and body.endswith("…") and
              lines[0].startswith(first), f"{name}: {status} {err!r} {len(body.encode())} bytes: {body[-40:]!r}")
        if name == "many groups":
            check(lines[-1] == "…" and all(line == f"G{i}: Day number {i}" for i, line in enumerate(lines[:-1])),
                  f"{name}: not whole lines: {lines[-3:]!r}")
            following = f"\nG{len(lines) - 1}: Day number {len(lines) - 1}"
            check(len("\n".join(lines[:-1]).encode()) + len(following) > 8192,
                  f"{name}: a line that fits was left out ({len(lines) - 1} lines)")
    service.stop()

    service = StandIn(folder, ["body", "body-markup", "actions"])
    status, _, err = notify(days, ["--date", "2026-09-13", "--lang", "ru", hostile])
    body = service.calls()[-1]["body"]
    check(status == 0 and body == "&lt;b&gt;Bold&lt;/b&gt; &amp; co: &lt;a href=&apos;file:///etc/passwd&apos;"
          "&gt;here&lt;/a&gt;\\x1b]0;T\\x07\nДни: Программист", f"markup escaped: {status} {err!r} {body!r}")
    service.stop()

    status, out, err = notify(days, ["--date", "2027-09-13", default_file])
    check(status == 1 and out == "" and err.count("\n") == 1 and "no notification service" in err,
          f"no service: {status} {out!r} {err!r}")
    print("without a service:", err, end="")


def main():
    if sys.argv[1] == "--serve":
        return serve(sys.argv[2], [c for c in sys.argv[3].split(",") if c])
    if sys.argv[1] == "--inside":
        inside(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        days, default_file = sys.argv[1], sys.argv[2]
        with tempfile.TemporaryDirectory() as folder:
            with open(f"{folder}/bus.conf", "w") as config:
                config.write(BUS_CONFIG.format(folder=folder))
            result = subprocess.run(["dbus-run-session", f"--config-file={folder}/bus.conf", "--", sys.executable,
                                     __file__, "--inside", days, default_file, folder])
            check(result.returncode == 0, f"the cases on the private bus ended with {result.returncode}")
            # No bus at all: nothing at the address, no runtime folder's bus.
            environment = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f"unix:path={folder}/none",
                               XDG_RUNTIME_DIR=folder)
            status, out, err = notify(days, ["--date", "2027-09-13", default_file], environment)
            check(status == 1 and out == "" and err.count("\n") == 1 and "cannot send the note" in err,
                  f"no bus: {status} {out!r} {err!r}")
            print("without a bus:", err, end="")
            status, out, err = notify(days, ["--date", "2027-09-14", default_file], environment)
            check(status == 0 and out == "" and err == "", f"an ordinary day without a bus: {status} {err!r}")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


sys.exit(main())
