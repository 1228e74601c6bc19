"""What a complete silent installation leaves: uninstall data, registration,
shortcuts, reports, sales id, icon animation; and what it removes of an
earlier installation."""
import http.server
import os
import shutil
import sys
import threading
import time
import tomllib
import unittest

from harness import INSTALLER, SOURCE_DIR, PrefixTestCase, installer_variant

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "programs"))
import salesid_codec  # noqa: E402  the decoder of the product's codec

TAG = "639104752_2015/2.40719.31568"
NAME = "星帆_云岭纪元专版"
FOLDER = "C:\\Games\\morvel_yljy"
UNINSTALL_KEY = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
START_MENU = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + NAME
DESKTOP_LINK = "C:\\users\\Public\\Desktop\\" + NAME + ".lnk"


def expected_uninstall_data():
    with open(os.path.join(SOURCE_DIR, "build", "product.toml"), "rb") as f:
        desc = tomllib.load(f)
    m = desc["manifest"]

    def field(text, size):
        data = text.encode("cp936")[:size]
        return data + b"\0" * (size - len(data))

    records = [r.replace("${tag}", desc["channel_tag"]) for r in m["uninstall_records"]]
    return field(m["shortcut_name"] + ".lnk", 64) + field(m["display_name"], 128) + b"".join(
        field(r, 128) for r in records)


class CompleteInstallation(PrefixTestCase):
    def quick_launch(self, *parts):
        roaming = [os.path.join(self.prefix.path, "drive_c", "users", u, "AppData", "Roaming")
                   for u in os.listdir(os.path.join(self.prefix.path, "drive_c", "users")) if u != "Public"]
        user = os.path.basename(os.path.dirname(os.path.dirname(roaming[0])))
        return "\\".join([f"C:\\users\\{user}\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch", *parts])

    def test_fresh_installation_leaves_everything_a_silent_run_promises(self):
        self.assertEqual(self.prefix.install("/S", "x", FOLDER), 2)
        self.assertTrue(self.prefix.wait_for_trace("morvel.exe"))
        self.prefix.settle()

        with self.subTest("uninstall data file"):
            with open(self.prefix.host(FOLDER + "\\uninstall.dat"), "rb") as f:
                data = f.read()
            self.assertEqual(len(data), 832)
            self.assertEqual(data, expected_uninstall_data())

        exe = FOLDER + "\\morvel.exe"
        with self.subTest("registration, 32-bit view"):
            entry = self.prefix.registry_values(UNINSTALL_KEY + NAME)
            self.assertEqual(entry, {
                "DisplayName": NAME,
                "InstallLocation": FOLDER,
                "UninstallString": f'"{FOLDER}\\Uninstall.exe"',
                "QuietUninstallString": f'"{FOLDER}\\Uninstall.exe" -s',
                "DisplayIcon": exe,
                "Publisher": "星帆网络科技股份有限公司",
                "URLInfoAbout": "https://www.tovra.example/",
                "URLUpdateInfo": "https://www.tovra.example/",
                "HelpLink": "https://www.tovra.example/",
            })
            self.assertEqual(self.prefix.registry_values("HKLM\\SOFTWARE\\tovra\\morvel"), {"path": exe})
            # A silent start clears the autorun option: no Run value.
            run = self.prefix.registry_values("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run") or {}
            self.assertNotIn("morvel", run)
            self.assertIsNone(self.prefix.registry_values(UNINSTALL_KEY + NAME, view="64"))
            self.assertIsNone(self.prefix.registry_values("HKLM\\SOFTWARE\\tovra\\morvel", view="64"))

        with self.subTest("install log, from the uninstall data step on"):
            lines = self.prefix.install_log().decode("cp936").split("\r\n")
            values = [NAME, FOLDER, f'"{FOLDER}\\Uninstall.exe"', f'"{FOLDER}\\Uninstall.exe" -s', exe, exe,
                      "星帆网络科技股份有限公司"] + ["https://www.tovra.example/"] * 3
            expected = [FOLDER + "\\uninstall.dat", "create file succeed"]
            for value in values:
                expected += [f"value data: {value}", f"len :{len(value)}"]
            self.assertEqual(lines, expected + [""])

        with self.subTest("shortcuts"):
            product = {"target": exe, "workdir": FOLDER, "show": "1"}
            cases = [
                (START_MENU + "\\" + NAME + ".lnk", dict(product, arguments="-e=4")),
                (START_MENU + "\\网络修复工具.lnk",
                 {"target": FOLDER + "\\NetMend.exe", "arguments": "", "workdir": FOLDER, "show": "1"}),
                (START_MENU + "\\卸载 " + NAME + ".lnk",
                 {"target": FOLDER + "\\Uninstall.exe", "arguments": "", "workdir": FOLDER, "show": "1"}),
                (self.quick_launch(NAME + ".lnk"), dict(product, arguments="-e=5")),
                (self.quick_launch("User Pinned", "TaskBar", NAME + ".lnk"), dict(product, arguments="-e=5")),
                (DESKTOP_LINK, dict(product, arguments="-e=1")),
            ]
            for link, expected_link in cases:
                self.assertEqual(self.prefix.read_link(link), expected_link, link)

        with self.subTest("programs started, in order"):
            trace = self.prefix.trace()
            programs = [program for program, _ in trace]
            self.assertEqual(programs[1:], ["UsageTally.exe", "MVQuick64.exe", "morvel.exe"])
            reporter, report = trace[0]
            self.assertRegex(reporter, r"^mvr[0-9A-Fa-f]{1,4}\.tmp$")
            self.assertRegex(report, r'^"C:\\users\\[^"]+\\Temp\\mvr[0-9A-Fa-f]{1,4}\.tmp" ' + TAG + "/2 startinstall$")
            copy = report.split('"')[1]
            self.assertEqual(self.prefix.pending_deletions(), [copy])
            self.assertEqual(dict(trace)["MVQuick64.exe"],
                             f'"{FOLDER}\\MVQuick64.exe" -install_morvel_icon_animation {NAME}')

        with self.subTest("no sales id in the installer's name, no file"):
            self.assertFalse(os.path.exists(self.prefix.host(FOLDER + "\\config\\subSalesID.txt")))

    def test_icons_permission_zero_leaves_only_the_start_menu(self):
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0", "0"), 2)
        self.prefix.settle()
        for link in (DESKTOP_LINK, self.quick_launch(NAME + ".lnk"),
                     self.quick_launch("User Pinned", "TaskBar", NAME + ".lnk")):
            self.assertFalse(os.path.exists(self.prefix.host(link)), link)
        for name in (NAME, "网络修复工具", "卸载 " + NAME):
            self.assertTrue(os.path.exists(self.prefix.host(START_MENU + "\\" + name + ".lnk")), name)
        self.assertNotIn("MVQuick64.exe", [p for p, _ in self.prefix.trace()])

    def test_a_pinned_file_without_quick_launch_shortcut_is_replaced_without_unpinning(self):
        pinned = self.quick_launch("User Pinned", "TaskBar", NAME + ".lnk")
        self.make_file(pinned, b"not a shell link")
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0"), 2)
        self.prefix.settle()
        self.assertEqual(self.prefix.read_link(pinned),
                         {"target": FOLDER + "\\morvel.exe", "arguments": "-e=5", "workdir": FOLDER, "show": "1"})

    def test_reinstallation_removes_earlier_entries_and_replaces_the_file(self):
        old = "星帆_旧版"
        for key in (old, old + "_is1", "unrelated"):
            self.prefix.add_key(UNINSTALL_KEY + key)
        stale = old.encode("cp936")
        self.make_file(FOLDER + "\\uninstall.dat",
                       (b"old.lnk" + b"\0" * 57) + stale + b"\0" * (128 - len(stale)) + b"x" * 40)
        self.make_file("C:\\users\\Public\\Desktop\\old.lnk", b"L")
        self.make_file("C:\\users\\Public\\Desktop\\" + old + ".lnk", b"L")
        self.prefix.settle()

        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0"), 2)
        self.prefix.settle()
        self.assertIsNone(self.prefix.registry_values(UNINSTALL_KEY + old))
        self.assertIsNone(self.prefix.registry_values(UNINSTALL_KEY + old + "_is1"))
        self.assertIsNotNone(self.prefix.registry_values(UNINSTALL_KEY + "unrelated"))
        with open(self.prefix.host(FOLDER + "\\uninstall.dat"), "rb") as f:
            self.assertEqual(f.read(), expected_uninstall_data())
        # The old file was gone before the desktop step, so its shortcuts stay.
        self.assertTrue(os.path.exists(self.prefix.host("C:\\users\\Public\\Desktop\\old.lnk")))

        # A second run over this installation: a reinstallation by the vendor key.
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0"), 2)
        tallies = [cmd for program, cmd in self.prefix.trace() if program == "UsageTally.exe"]
        self.assertEqual([t.split(" ", 1)[1] for t in tallies], [f"{TAG}/0 install", f"{TAG}/1 install"])
        self.assertEqual(len(self.prefix.registry_values(UNINSTALL_KEY + NAME)), 9)

    def test_earlier_generation_data_file_names_the_entries_to_remove(self):
        # This build's stale list deletes "unins000.dat" after its entries are
        # read, so only the registry side shows here; the desktop side of an
        # "Inno" file is covered by the Windows-side tests.
        legacy_name = "morvel_legacy"
        data = b"Inno Setup Uninstall Log (b)".ljust(64, b"\0") + legacy_name.encode().ljust(128, b"\0")
        self.prefix.add_key(UNINSTALL_KEY + legacy_name + "_is1")
        self.make_file(FOLDER + "\\unins000.dat", data)
        self.make_file("C:\\users\\Public\\Desktop\\" + legacy_name + ".lnk", b"L")
        self.prefix.settle()
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0"), 2)
        self.prefix.settle()
        self.assertIsNone(self.prefix.registry_values(UNINSTALL_KEY + legacy_name + "_is1"))
        self.assertFalse(os.path.exists(self.prefix.host(FOLDER + "\\unins000.dat")))

    def test_sales_id_travels_from_the_installer_name(self):
        cases = [("MVInstall+abc.exe", "abc"), ("MVInstall.exe", None), ("MVInstall+.exe", None),
                 ("MVInstall+渠道7.exe", "渠道7")]
        for name, sales_id in cases:
            with self.subTest(name=name):
                prefix = self.new_prefix()
                copy = os.path.join(prefix.path, "drive_c", "dl", name)
                os.makedirs(os.path.dirname(copy))
                shutil.copy(INSTALLER, copy)
                self.assertEqual(prefix.run("C:\\dl\\" + name, "/s", "x", FOLDER, "0"), 2)
                target = prefix.host(FOLDER + "\\config\\subSalesID.txt")
                if sales_id is None:
                    self.assertFalse(os.path.exists(target))
                    continue
                with open(target, "rb") as f:
                    self.assertEqual(salesid_codec.decode(f.read()), sales_id.encode("cp936"))


class Collector:
    """A loopback HTTP server standing in for the statistics service of the
    "offers" variant (its description names http://127.0.0.1:48271/events)."""

    def __init__(self, port=48271):
        self.events = []
        collector = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                collector.events.append((self.path, self.headers.get("Content-Type"),
                                         self.rfile.read(length).decode("utf-8")))
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.HTTPServer(("127.0.0.1", port), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class VariantsAndLimits(PrefixTestCase):
    def test_offer_table_runs_the_selected_and_reports_the_other(self):
        collector = Collector()
        self.addCleanup(collector.close)
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0", installer=installer_variant("offers")), 2)
        self.prefix.settle()
        self.assertEqual(sorted(collector.events), [
            ("/events", "text/plain; charset=utf-8", f"{TAG}/2 startinstall"),
            ("/events", "text/plain; charset=utf-8", f"{TAG}/8 offertwo canceladdsoftware"),
        ])
        trace = self.prefix.trace()
        self.assertIn(("NetMend.exe", f'"{FOLDER}\\NetMend.exe" /offer first'), trace)
        offer_reports = [cmd for program, cmd in trace if program.startswith("mvo")]
        self.assertEqual(len(offer_reports), 1)
        self.assertTrue(offer_reports[0].endswith(f'" {TAG}/8 offertwo canceladdsoftware'), offer_reports[0])
        self.assertNotIn("/offer second", " ".join(cmd for _, cmd in trace))

    def test_programs_that_keep_running_delay_the_installer_no_longer_than_the_limits(self):
        # The command (3000 ms limit) and the offer (1000 ms) both linger 30 s.
        started = time.monotonic()
        self.assertEqual(self.prefix.install("/s", "x", FOLDER, "0", installer=installer_variant("slow")), 2)
        elapsed = time.monotonic() - started
        lingering = [cmd for program, cmd in self.prefix.trace() if program == "NetMend.exe"]
        self.assertEqual(len(lingering), 2)
        self.assertLess(elapsed, 25, "the installer waited for a lingering program")

    def test_unattended_build_installs_without_a_switch(self):
        self.assertEqual(self.prefix.install(installer=installer_variant("unattended")), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\Program Files (x86)\\morvel_yljy\\mvcore.dll")))
        reports = [cmd for _, cmd in self.prefix.trace() if cmd.endswith("startinstall")]
        self.assertEqual(len(reports), 1)


if __name__ == "__main__":
    unittest.main()
