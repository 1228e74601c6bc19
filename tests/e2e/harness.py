"""Runs the 64-bit installer under wine64 in fresh copies of a template prefix.

Environment (set by CTest): MV_WINE_TEMPLATE (template prefix), MV_WIN64_DIR
(64-bit build tree), MV_SOURCE_DIR (source tree).
"""
import os
import re
import shutil
import subprocess
import tempfile
import time
import tomllib
import unittest

SOURCE_DIR = os.environ.get("MV_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
WIN64_DIR = os.environ.get("MV_WIN64_DIR", os.path.join(SOURCE_DIR, "out", "build-win64"))
TEMPLATE = os.environ.get("MV_WINE_TEMPLATE", os.path.join(SOURCE_DIR, "out", "build-native", "wine", "template"))
WINE64 = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
INSTALLER = os.path.join(WIN64_DIR, "bin", "MVInstall.exe")
TEST_PROGRAMS = os.path.join(WIN64_DIR, "tests-programs")

WINE_ENV = {
    "WINEDEBUG": "-all",
    "WINEARCH": "win64",
    "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
    "LC_ALL": "zh_CN.UTF-8",
    "LANG": "zh_CN.UTF-8",
}


def installer_variant(name):
    return os.path.join(WIN64_DIR, "variants", f"MVInstall_{name}.exe")


class Payload:
    """The build's payload: entry names and the bytes each should have."""

    def __init__(self, description=os.path.join(SOURCE_DIR, "build", "product.toml"),
                 generated=os.path.join(WIN64_DIR, "gen", "MVInstall")):
        with open(description, "rb") as f:
            self.names = [p["name"] for p in tomllib.load(f)["payload"]["files"]]
        self.sources = {}
        with open(os.path.join(generated, "resources.rc"), encoding="utf-8") as f:
            for line in f:
                m = re.match(r'(\d+) IMV "(.*)"$', line.strip())
                if m:
                    self.sources[int(m.group(1)) - 5000] = m.group(2)

    def expected_bytes(self, index):
        source = self.sources.get(index)
        if source is None:
            return b""
        with open(source, "rb") as f:
            return f.read()


class VirtualDisplay:
    """An X server of our own (Xvfb) on a free display number."""

    def __init__(self, size="1280x800x24"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()

    def run(self, *args, check=True):
        """Runs an X client (xdotool, import) on this display; its output."""
        done = subprocess.run(list(args), env=dict(os.environ, DISPLAY=self.name), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=60)
        if check and done.returncode != 0:
            raise RuntimeError(f"{args} failed")
        return done.stdout.decode()

    def windows(self, classname):
        """{window id: (x, y, width, height)} of the program's visible windows."""
        found = {}
        for window in self.run("xdotool", "search", "--onlyvisible", "--classname", classname,
                               check=False).split():
            geometry = self.run("xdotool", "getwindowgeometry", "--shell", window, check=False)
            values = dict(line.split("=", 1) for line in geometry.splitlines() if "=" in line)
            if "X" in values:
                found[window] = tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        return found

    def wait_for_window(self, classname, width, height, timeout=20):
        """The geometry of the first visible window of that size."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window, geometry in self.windows(classname).items():
                if geometry[2:] == (width, height):
                    return window, geometry
            time.sleep(0.2)
        raise AssertionError(f"no {width}x{height} window of {classname}")

    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.2)
        self.run("xdotool", "click", "1")

    def drag(self, start, end):
        self.run("xdotool", "mousemove", str(start[0]), str(start[1]))
        time.sleep(0.2)
        self.run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        self.run("xdotool", "mousemove", str((start[0] + end[0]) // 2), str((start[1] + end[1]) // 2))
        time.sleep(0.2)
        self.run("xdotool", "mousemove", str(end[0]), str(end[1]))
        time.sleep(0.3)
        self.run("xdotool", "mouseup", "1")
        time.sleep(0.3)

    def key(self, *keys):
        for key in keys:
            self.run("xdotool", "key", key)
            time.sleep(0.2)

    def screenshot(self, path, crop=None):
        args = ["import", "-window", "root"]
        if crop:
            x, y, w, h = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}"]
        self.run(*args, path)

    def pixel(self, x, y):
        """(r, g, b) of one screen pixel."""
        text = self.run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
        m = re.search(r"\((\d+),(\d+),(\d+)", text.splitlines()[1])
        return tuple(int(v) for v in m.groups())

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Prefix:
    """A fresh Wine prefix: a copy of the template, removed on close."""

    def __init__(self, display=None):
        self.root = tempfile.mkdtemp(prefix="mve2e.")
        self.path = os.path.join(self.root, "prefix")
        subprocess.run(["cp", "-a", TEMPLATE, self.path], check=True)
        self.env = dict(os.environ, **WINE_ENV, WINEPREFIX=self.path, MV_TRACE="C:\\mvtrace.txt")
        if display is not None:
            self.env["DISPLAY"] = display.name
        self.background = []

    # ---- paths -----------------------------------------------------------
    def host(self, windows_path):
        """The Linux path of a C: path of this prefix (C:\\a\\b → .../drive_c/a/b).
        Like Windows, Wine matches names without regard to case."""
        assert windows_path[:3].upper() == "C:\\", windows_path
        path = os.path.join(self.path, "drive_c")
        for part in (p for p in windows_path[3:].split("\\") if p):
            exact = os.path.join(path, part)
            if not os.path.exists(exact) and os.path.isdir(path):
                for name in os.listdir(path):
                    if name.lower() == part.lower():
                        exact = os.path.join(path, name)
                        break
            path = exact
        return path

    # ---- running ---------------------------------------------------------
    def run(self, program, *args, timeout=120, cwd=None, env=None):
        command = [WINE64, program, *args]
        started = time.monotonic()
        # No pipes: programs the installer leaves running would hold them open
        # and make the run look as long as theirs.
        done = subprocess.run(command, env=dict(self.env, **(env or {})), cwd=cwd or self.root,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
        self.last_duration = time.monotonic() - started
        return done.returncode

    def install(self, *args, installer=INSTALLER, **kwargs):
        return self.run(installer, *args, **kwargs)

    def start(self, program, *args):
        """Starts a Windows program in the background in this prefix."""
        process = subprocess.Popen([WINE64, program, *args], env=self.env, cwd=self.root,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.background.append(process)
        return process

    def wine_command(self, *args):
        """Runs a Wine built-in program (reg, cmd) and returns its output."""
        done = subprocess.run([WINE64, *args], env=self.env, cwd=self.root, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=120)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def registry_values(self, key, view="32"):
        """{name: data} of the key's REG_SZ values in the given registry view,
        or None when the key does not exist there."""
        done = subprocess.run([WINE64, "reg", "query", key, f"/reg:{view}"], env=self.env, cwd=self.root,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
        if done.returncode != 0:
            return None
        values = {}
        for line in done.stdout.decode("cp936", "replace").splitlines():
            parts = line.strip().split("    ")
            if len(parts) == 3 and parts[1] == "REG_SZ":
                values[parts[0]] = parts[2]
            elif len(parts) == 2 and parts[1] == "REG_SZ":
                values[parts[0]] = ""
        return values

    def add_key(self, key, view="32"):
        code, output = self.wine_command("reg", "add", key, f"/reg:{view}", "/f")
        assert code == 0, output

    def read_link(self, windows_link):
        """What a shell link holds, read back through IShellLinkW."""
        done = subprocess.run([WINE64, os.path.join(TEST_PROGRAMS, "read_link.exe"), windows_link], env=self.env,
                              cwd=self.root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
        if done.returncode != 0:
            return None
        return dict(line.split("=", 1) for line in done.stdout.decode("utf-8").splitlines() if "=" in line)

    def settle(self):
        """Waits until every program of the prefix has ended (registry flushed)."""
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=120)

    def pending_deletions(self):
        """Files the prefix will delete at its next start (MoveFileEx with
        MOVEFILE_DELAY_UNTIL_REBOOT), as Windows paths. Call after settle()."""
        with open(os.path.join(self.path, "system.reg"), encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith('"PendingFileRenameOperations"='):
                    text = line.split(":", 1)[1].strip().strip('"')
                    return [p.replace("\\\\", "\\").removeprefix("\\??\\")
                            for p in text.split("\\0") if p]
        return []

    def close(self):
        for process in self.background:
            if process.poll() is None:
                process.kill()
        subprocess.run([WINESERVER, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=self.env, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- what the installation left ----------------------------------------
    def trace(self):
        """(program, command line) for every program that traced its start."""
        path = self.host("C:\\mvtrace.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t", 1)) for line in f if line.strip()]

    def wait_for_trace(self, program, timeout=10):
        """Programs started without waiting trace a moment after the installer ends."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(p == program for p, _ in self.trace()):
                return True
            time.sleep(0.2)
        return False

    def install_log(self):
        path = self.host("C:\\windows\\install.log")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


class PrefixTestCase(unittest.TestCase):
    """Each test gets a fresh prefix as self.prefix."""

    @classmethod
    def setUpClass(cls):
        if not os.path.isdir(TEMPLATE):
            raise unittest.SkipTest(f"no Wine template prefix at {TEMPLATE}")
        cls.payload = Payload()

    def setUp(self):
        self.prefix = self.new_prefix()

    def new_prefix(self, display=None):
        """Another fresh prefix, for sub-tests that must not share one."""
        prefix = Prefix(display)
        self.addCleanup(prefix.close)
        return prefix

    def assertPayloadInstalled(self, folder):
        """Every payload file under the Windows folder, byte for byte."""
        for index, name in enumerate(self.payload.names):
            path = os.path.join(self.prefix.host(folder), *name.split("/"))
            self.assertTrue(os.path.isfile(path), f"entry {index} {name} missing under {folder}")
            with open(path, "rb") as f:
                self.assertEqual(f.read(), self.payload.expected_bytes(index), f"entry {index} {name}")

    def make_file(self, windows_path, data=b"old"):
        path = self.prefix.host(windows_path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path
