#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A screen reader's side of the end-to-end cases, through pyatspi:
#   reader_client.py tree                 the program's tree, a node a line
#   reader_client.py listen SECONDS FILE  its events for SECONDS, a line each
#   reader_client.py action ROLE NAME     runs the named node's first action
#   reader_client.py apps                 the names of the applications registered
#   reader_client.py extents ROLE NAME    the named node's place on the screen: X Y W H
#   reader_client.py selected ROLE NAME   the name of the named node's selected child
#   reader_client.py orca ARGS...         Orca itself, its debug file written line by line
# The program is found by its application name, waited for up to 5 s.
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "Orlimet"
LIST_ROWS_SHOWN = 3


def program():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.05)
    sys.exit("no application named " + APPLICATION)


def describe(node):
    states = node.getState()
    marks = [name for state, name in ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_SELECTED, "selected"),
                                      (pyatspi.STATE_ACTIVE, "active"), (pyatspi.STATE_EXPANDED, "expanded"))
             if states.contains(state)]
    return "%s '%s'%s" % (node.getRoleName(), node.name, " [" + " ".join(marks) + "]" if marks else "")


def tree(node, depth=0):
    print("  " * depth + describe(node))
    count = node.childCount
    shown = min(count, LIST_ROWS_SHOWN) if node.getRole() == pyatspi.ROLE_LIST else count
    for index in range(shown):
        tree(node.getChildAtIndex(index), depth + 1)
    if shown < count:
        print("  " * (depth + 1) + "... %d rows in all" % count)


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for index in range(node.childCount):
        found = find(node.getChildAtIndex(index), role, name)
        if found is not None:
            return found
    return None


def listen(seconds, path):
    program()
    out = open(path, "w", buffering=1)

    def heard(event):
        source = event.source
        try:
            what = describe(source)
        except Exception:  # the source went meanwhile
            what = "(gone)"
        out.write("%s %d %s\n" % (event.type, event.detail1, what))

    kinds = ["object:state-changed:focused", "object:state-changed:selected", "object:selection-changed",
             "object:children-changed", "window:activate"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    out.write("listening\n")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()


def orca(arguments):
    """Runs Orca in this process, named orca as Orca looks for itself: it
    writes its debug file in blocks, and a case reads the file as it goes."""
    import builtins
    import ctypes
    import runpy
    ctypes.CDLL(None).prctl(15, b"orca", 0, 0, 0)  # PR_SET_NAME
    real_open = builtins.open

    def line_by_line(file, mode="r", buffering=-1, *rest, **named):
        if "w" in mode and "b" not in mode and buffering == -1:
            buffering = 1
        return real_open(file, mode, buffering, *rest, **named)

    builtins.open = line_by_line
    sys.argv = ["orca"] + arguments
    runpy.run_path("/usr/bin/orca", run_name="__main__")


def main():
    command = sys.argv[1]
    if command == "orca":
        orca(sys.argv[2:])
    elif command == "tree":
        tree(program())
    elif command == "listen":
        listen(float(sys.argv[2]), sys.argv[3])
    elif command == "action":
        node = find(program(), sys.argv[2], sys.argv[3])
        if node is None:
            sys.exit("no %s named %s" % (sys.argv[2], sys.argv[3]))
        node.queryAction().doAction(0)
    elif command in ("extents", "selected"):
        node = find(program(), sys.argv[2], sys.argv[3])
        if node is None:
            sys.exit("no %s named %s" % (sys.argv[2], sys.argv[3]))
        if command == "extents":
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x, box.y, box.width, box.height)
        else:
            print(node.querySelection().getSelectedChild(0).name)
    elif command == "apps":
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None:
                print(app.name)
    else:
        sys.exit("unknown command " + command)


main()
