"""Silent installations of the 64-bit build under wine64, one fresh prefix each."""
import os
import time
import unittest

from harness import TEST_PROGRAMS, PrefixTestCase

TAG = "639104752_2015/2.40719.31568"


class SilentCommandLines(PrefixTestCase):
    def programs_started(self):
        return [program for program, _ in self.prefix.trace()]

    def test_upper_case_switch_installs_payload_byte_for_byte_and_starts_product(self):
        self.assertEqual(self.prefix.install("/S", "x", "C:\\Games\\morvel_yljy"), 2)
        self.assertPayloadInstalled("C:\\Games\\morvel_yljy")
        for empty in (6, 34):  # configuration files without a resource
            path = os.path.join(self.prefix.host("C:\\Games\\morvel_yljy"), *self.payload.names[empty].split("/"))
            self.assertEqual(os.path.getsize(path), 0, self.payload.names[empty])
        self.assertTrue(self.prefix.wait_for_trace("morvel.exe"))
        trace = dict(self.prefix.trace())
        self.assertEqual(trace["morvel.exe"], '"C:\\Games\\morvel_yljy\\morvel.exe"')
        self.assertEqual(trace["UsageTally.exe"], f'"C:/Games/morvel_yljy/UsageTally.exe" {TAG}/0 install')

    def test_question_marks_are_blanks_and_launch_zero_starts_nothing(self):
        self.assertEqual(self.prefix.install("/s", "x", "C:\\Program?Files\\morvel", "0"), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\Program Files\\morvel\\morvel.exe")))
        self.assertFalse(os.path.exists(self.prefix.host("C:\\Program?Files")))
        self.prefix.settle()
        self.assertNotIn("morvel.exe", self.programs_started())
        self.assertIn("UsageTally.exe", self.programs_started())

    def test_six_argument_form_launches_on_one(self):
        self.assertEqual(self.prefix.install("/s", "x", "C:\\P\\morvel", "1", "0"), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\P\\morvel\\codec.dll")))
        self.assertTrue(self.prefix.wait_for_trace("morvel.exe"))

    def test_forms_without_folder_use_the_expanded_default(self):
        # The 64-bit build installs where the 32-bit installer does on 64-bit
        # Windows: under "Program Files (x86)".
        for args in (["/verysilent"], ["/s", "a", "b", "c", "d", "e"], ["/s", "x"]):
            with self.subTest(args=args):
                prefix = self.new_prefix()
                self.assertEqual(prefix.install(*args), 2)
                folder = prefix.host("C:\\Program Files (x86)\\morvel_yljy")
                self.assertTrue(os.path.isfile(os.path.join(folder, "mvcore.dll")), args)
                self.assertTrue(prefix.wait_for_trace("morvel.exe"))

    def test_trailing_backslash_and_blanks_do_not_double_separators(self):
        self.assertEqual(self.prefix.install("/s", "x", "C:\\Games\\mv\\", "0"), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\Games\\mv\\morvel.exe")))
        trace = dict(self.prefix.trace())
        self.assertEqual(trace["UsageTally.exe"], f'"C:/Games/mv/UsageTally.exe" {TAG}/0 install')

        self.assertEqual(self.prefix.install("/s", "x", "C:\\Games\\blank??", "0"), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\Games\\blank\\morvel.exe")))

    def test_chinese_folders_including_a_trail_byte_0x5c(self):
        # 籠 is BB 5C in code page 936: its second byte is a backslash.
        for folder in ("C:\\游戏\\星帆", "C:\\籠\\mv", "C:\\mv籠"):
            with self.subTest(folder=folder):
                self.assertEqual(self.prefix.install("/s", "x", folder, "0"), 2)
                self.assertTrue(os.path.isfile(os.path.join(self.prefix.host(folder), "data", "geo.dat")), folder)

    def test_relative_folder_is_taken_from_the_current_directory(self):
        work = self.prefix.host("C:\\work")
        os.makedirs(work)
        self.assertEqual(self.prefix.install("/s", "x", "games\\mv", "0", cwd=work), 2)
        self.assertTrue(os.path.isfile(self.prefix.host("C:\\work\\games\\mv\\morvel.exe")))

    def test_interactive_starts_install_nothing_yet(self):
        for args in ([], ["/x", "C:\\P"]):
            with self.subTest(args=args):
                self.assertEqual(self.prefix.install(*args), 2)
                self.assertFalse(os.path.exists(self.prefix.host("C:\\P")))
                self.assertNotIn("UsageTally.exe", self.programs_started())

    def test_folder_longer_than_its_buffer_is_refused(self):
        long_folder = "C:\\" + "\\".join(["d" * 50] * 6)  # 308 bytes
        self.assertEqual(self.prefix.install("/s", "x", long_folder, "0"), 2)
        self.assertFalse(os.path.exists(self.prefix.host("C:\\" + "d" * 50)))
        self.assertIn(b"install directory argument too long", self.prefix.install_log())
        # The start was still reported, once.
        self.assertEqual(self.programs_started().count("UsageTally.exe"), 0)
        reports = [cmd for program, cmd in self.prefix.trace() if cmd.endswith("startinstall")]
        self.assertEqual(len(reports), 1)

    def test_folder_that_leaves_no_room_for_a_separator_installs_nothing(self):
        # 259 bytes: the folder fits, "folder/" does not.
        folder = "C:\\" + "\\".join(["e" * 50] * 5) + "\\" + "e" * 0
        folder = folder[:-1] + "e" * (259 - len(folder) + 1)
        self.assertEqual(len(folder.encode("cp936")), 259)
        self.assertEqual(self.prefix.install("/s", "x", folder, "0"), 2)
        self.assertFalse(os.path.exists(self.prefix.host(folder)))
        self.assertIn(b"install directory too long, nothing installed 206", self.prefix.install_log())
        self.prefix.settle()
        self.assertIsNone(self.prefix.registry_values(
            "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\星帆_云岭纪元专版"))
        self.assertEqual([p for p, _ in self.prefix.trace() if not p.startswith("mvr")], [])


class StaleFilesAndReinstall(PrefixTestCase):
    FOLDER = "C:\\Games\\morvel_yljy"

    def test_stale_files_and_trees_go_and_everything_else_stays(self):
        f = self.FOLDER
        self.make_file(f + "\\log\\2015\\01\\a.log")
        self.make_file(f + "\\log\\b.log")
        self.make_file(f + "\\config\\old.ini")
        self.make_file(f + "\\mvhook.dll")
        self.make_file(f + "\\mvlsp.dll")      # listed with a leading "/"
        self.make_file(f + "\\keep.txt", b"user data")
        self.assertEqual(self.prefix.install("/s", "x", f, "0"), 2)
        self.assertFalse(os.path.exists(self.prefix.host(f + "\\log")))
        self.assertFalse(os.path.exists(self.prefix.host(f + "\\config\\old.ini")))
        self.assertFalse(os.path.exists(self.prefix.host(f + "\\mvhook.dll")))
        self.assertFalse(os.path.exists(self.prefix.host(f + "\\mvlsp.dll")))
        with open(self.prefix.host(f + "\\keep.txt"), "rb") as kept:
            self.assertEqual(kept.read(), b"user data")
        self.assertPayloadInstalled(f)

    def test_locked_file_is_skipped_and_the_rest_installed(self):
        f = self.FOLDER
        locked = self.make_file(f + "\\mvui.dll", b"locked by a running program")
        self.prefix.start(os.path.join(TEST_PROGRAMS, "hold_file.exe"), f + "\\mvui.dll", "30")
        deadline = time.monotonic() + 20
        while not os.path.exists(locked + ".held") and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(os.path.exists(locked + ".held"), "the lock never took hold")
        self.assertEqual(self.prefix.install("/s", "x", f, "0"), 2)
        with open(locked, "rb") as held:
            self.assertEqual(held.read(), b"locked by a running program")
        index = self.payload.names.index("mvui.dll")
        for i, name in enumerate(self.payload.names):
            if i == index:
                continue
            with open(os.path.join(self.prefix.host(f), *name.split("/")), "rb") as installed:
                self.assertEqual(installed.read(), self.payload.expected_bytes(i), name)

    def test_only_the_vendor_key_in_the_32_bit_view_marks_a_reinstallation(self):
        for view, code in (("32", 1), ("64", 0)):
            with self.subTest(view=view):
                prefix = self.new_prefix()
                prefix.add_key("HKLM\\SOFTWARE\\tovra", view=view)
                prefix.settle()
                self.assertEqual(prefix.install("/s", "x", self.FOLDER, "0"), 2)
                self.assertEqual(dict(prefix.trace())["UsageTally.exe"],
                                 f'"C:/Games/morvel_yljy/UsageTally.exe" {TAG}/{code} install')


if __name__ == "__main__":
    unittest.main()
