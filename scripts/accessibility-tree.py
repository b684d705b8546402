#!/usr/bin/env python3
"""Prints Quenza's window as a screen reader on Linux sees it: the AT-SPI tree.

Starts, all of its own: a network namespace (so port 8001 is the mock's alone), an Xvfb
display, a D-Bus session with the AT-SPI registry, the mock VTube Studio and Quenza
(from a copy of the executable in a temporary folder, so its data folder is fresh and
nothing of the user's is read or written). Qt is told to speak to AT-SPI whether or not
a screen reader runs (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). Then it waits for the deck's
cards, optionally opens something the way a screen reader would (through the controls'
AT-SPI actions) and prints the tree: role, "name", (description), [states].

    python3 scripts/accessibility-tree.py                 the full window
    python3 scripts/accessibility-tree.py --open menu     with the main menu open
    python3 scripts/accessibility-tree.py --open context  with the first card's menu open
    python3 scripts/accessibility-tree.py --open dialog   with a dialog open (Theme Color)
    python3 scripts/accessibility-tree.py --open add      with the actions section's add menu open
    python3 scripts/accessibility-tree.py --open compact  the compact window, panel open
Options: --build DIR (default build), --language English|中文|日本語 (chosen through the
main menu's language items; default English), --all (also what is not showing),
--screenshot FILE (the display once the tree is read), --opacity PERCENT (with --open
compact: the background opacity set through the slider's AT-SPI value first).

Needs root (for the namespace), Xvfb, dbus-run-session, at-spi2-core and python3-pyatspi.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:  # the outer run may be another Python; the inner one needs it
    pyatspi = None

INNER = "QUENZA_A11Y_INNER"
LANGUAGES = ("English", "中文", "日本語")


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--open", choices=("menu", "context", "dialog", "add", "compact"))
    parser.add_argument("--language", default="English", choices=LANGUAGES)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--screenshot")
    parser.add_argument("--opacity", type=float)
    parser.add_argument("--display", default=":71")
    parser.add_argument("--timeout", type=float, default=30)
    return parser.parse_args()


# --- outside: a namespace of our own, then a D-Bus session inside it -----------------

def python_with_pyatspi():
    """This Python when it has pyatspi, else the system's, where Debian's package puts it."""
    if pyatspi is not None:
        return sys.executable
    if os.access("/usr/bin/python3", os.X_OK):
        return "/usr/bin/python3"
    sys.exit("pyatspi is missing: apt-get install python3-pyatspi")


def outer(args):
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.join(repo, args.build)
    for tool in ("src/app/quenza", "tools/mock-vts/mock-vts"):
        if not os.access(os.path.join(build, tool), os.X_OK):
            sys.exit(f"{tool} is not built in {build}: run scripts/build.sh first")
    for program in ("unshare", "Xvfb", "dbus-run-session"):
        if not shutil.which(program):
            sys.exit(f"{program} is missing")
    env = dict(os.environ, **{INNER: build})
    command = ["unshare", "-n", "sh", "-c",
               'ip link set lo up && exec dbus-run-session -- "$0" "$@"', python_with_pyatspi(),
               os.path.abspath(__file__)] + sys.argv[1:]
    return subprocess.call(command, env=env)


# --- inside: Xvfb, the mock, Quenza, and the tree ---------------------------------------

def start(command, log, env=None):
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"timed out waiting for {what}")


def inner(args):
    if pyatspi is None:
        sys.exit("pyatspi is missing: apt-get install python3-pyatspi")
    build = os.environ[INNER]
    work = tempfile.mkdtemp(prefix="quenza-a11y-")
    log = open(os.path.join(work, "run.log"), "w")
    processes = []
    try:
        processes.append(start(["Xvfb", args.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], log))
        wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{args.display.lstrip(':')}"), 10, "Xvfb")
        processes.append(start([os.path.join(build, "tools/mock-vts/mock-vts")], log))

        # A copy of the program keeps its data folder ("data" beside it) in the work folder;
        # its own temporary folder keeps its single-instance socket apart from any other copy.
        os.makedirs(os.path.join(work, "bin"))
        program = shutil.copy(os.path.join(build, "src/app/quenza"), os.path.join(work, "bin"))
        env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   TMPDIR=work, XDG_DATA_HOME=os.path.join(work, "share"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"), HOME=work)
        processes.append(start([program], log, env))

        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in desktop if a is not None and a.name.lower().startswith("quenza")),
                                    None), args.timeout, "Quenza on the AT-SPI bus")
        window = wait_for(lambda: app.getChildCount() > 0 and app.getChildAtIndex(0), args.timeout, "its window")
        # The deck is shown once its cards are there ("Smile" is the mock's first hotkey).
        wait_for(lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, "Smile"), args.timeout, "the deck's cards")

        choose_language(window, args.language)
        if args.open == "menu":
            press(find_button(window, "Menu", "選單", "メニュー"))
            wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU), 10, "the main menu")
        elif args.open == "context":
            card = find(window, pyatspi.ROLE_PUSH_BUTTON, "Smile")
            press(wait_for(lambda: next((n for n in walk(card) if n.description == "Smile"), None), 10,
                           "the card's menu button"))
            wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU), 10, "the card's menu")
        elif args.open == "dialog":
            press(find_button(window, "Menu", "選單", "メニュー"))
            menu = wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU), 10, "the main menu")
            press(wait_for(lambda: find_named(menu, pyatspi.ROLE_MENU_ITEM, "Theme Color", "主題色", "テーマカラー"),
                           10, "Theme Color"))
            wait_for(lambda: find(window, pyatspi.ROLE_DIALOG), 10, "the dialog")
        elif args.open == "add":
            names = ("Add a combo or cycle", "新增組合或循環", "コンボまたはサイクルを追加")
            press(wait_for(lambda: next((n for n in walk(window, showing_only=True) if n.name in names), None), 10,
                           "the add button"))
            wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU), 10, "the add menu")
        elif args.open == "compact":
            press(find_button(window, "Compact", "精簡模式", "コンパクト"))
            button = wait_for(lambda: find_button(window, "Quick panel", "快捷面板", "クイックパネル", fail=False),
                              args.timeout, "the floating button")
            press(button)
            wait_for(lambda: find_button(window, "Expand window", "展開視窗", "ウィンドウを展開", fail=False),
                     10, "the quick panel")
            if args.opacity is not None:
                slider = wait_for(lambda: find(window, pyatspi.ROLE_SLIDER), 10, "the opacity slider")
                slider.queryValue().currentValue = args.opacity
        time.sleep(0.5)
        print_tree(app, args.all)
        if args.screenshot:
            subprocess.call(["import", "-window", "root", "-display", args.display, args.screenshot])
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        log.close()
        shutil.rmtree(work, ignore_errors=True)


def walk(node, showing_only=False):
    for i in range(node.getChildCount()):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if showing_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from walk(child, showing_only)


def find(node, role, name=None):
    return next((n for n in walk(node, showing_only=True) if n.getRole() == role and (name is None or n.name == name)),
                None)


def find_named(node, role, *names):
    return next((found for found in (find(node, role, name) for name in names) if found), None)


def find_button(node, *names, fail=True):
    for name in names:
        found = find(node, pyatspi.ROLE_PUSH_BUTTON, name) or find(node, pyatspi.ROLE_TOGGLE_BUTTON, name)
        if found:
            return found
    if fail:
        sys.exit(f"no button named {' / '.join(names)}")
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            action.doAction(i)
            return
    sys.exit(f"{node.name} has no press action")


def choose_language(window, language):
    press(find_button(window, "Menu", "選單", "メニュー"))
    menu = wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU), 10, "the main menu")
    item = wait_for(lambda: find(menu, pyatspi.ROLE_CHECK_MENU_ITEM, language)
                    or find(menu, pyatspi.ROLE_MENU_ITEM, language), 10, f"the {language} item")
    press(item)
    wait_for(lambda: find(window, pyatspi.ROLE_POPUP_MENU, {"English": "Menu", "中文": "選單",
                                                             "日本語": "メニュー"}[language]),
             10, "the menu in the chosen language")
    # Closed through its button again, as a click on it does.
    press(find_button(window, "Menu", "選單", "メニュー"))
    wait_for(lambda: not find(window, pyatspi.ROLE_POPUP_MENU), 10, "the menu to close")


def describe_states(node):
    states = node.getState()
    names = []
    for state, label in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                         (pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_EDITABLE, "editable")):
        if states.contains(state):
            names.append(label)
    if not states.contains(pyatspi.STATE_SENSITIVE):
        names.append("disabled")
    if not states.contains(pyatspi.STATE_SHOWING):
        names.append("not showing")
    return names


def print_tree(node, everything, depth=0):
    for i in range(node.getChildCount()):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        showing = child.getState().contains(pyatspi.STATE_SHOWING)
        if not showing and not everything:
            continue
        line = "  " * depth + child.getRoleName()
        if child.name:
            line += f' "{child.name}"'
        if child.description:
            line += f" ({child.description})"
        try:
            value = child.queryValue().currentValue
            line += f" = {value:g}"
        except NotImplementedError:
            pass
        states = describe_states(child)
        if states:
            line += " [" + ", ".join(states) + "]"
        print(line)
        print_tree(child, everything, depth + 1)


if __name__ == "__main__":
    arguments = parse_args()
    sys.exit(inner(arguments) if os.environ.get(INNER) else outer(arguments))
