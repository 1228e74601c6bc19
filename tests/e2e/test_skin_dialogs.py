"""The skin's dialogs and controls in real windows under Xvfb, driven with
real mouse and keyboard input (xdotool)."""
import os
import time
import unittest

from harness import WIN64_DIR, PrefixTestCase, VirtualDisplay

PROBE = os.path.join(WIN64_DIR, "tests", "skin_probe.exe")
CLASS = "skin_probe.exe"
SCREENSHOTS = os.environ.get("MV_SCREENSHOT_DIR")


class SkinTestCase(PrefixTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.display = VirtualDisplay()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.prefix = self.new_prefix(self.display)

    def start_probe(self, *args):
        return self.prefix.start(PROBE, *args)

    def exit_code(self, process, timeout=20):
        return process.wait(timeout=timeout)

    def still_running(self, process, seconds=1.0):
        time.sleep(seconds)
        return process.poll() is None

    def keep_screenshot(self, name, geometry):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.display.screenshot(os.path.join(SCREENSHOTS, name), geometry)


class MessageDialog(SkinTestCase):
    def test_buttons_end_the_dialog_with_their_codes(self):
        # (mode, text, button position in the dialog, expected code)
        cases = [
            (0, "磁盘空间不够", (150, 113), 6),            # OK
            (1, "模式 1 也只有确定", (150, 113), 6),       # any mode but 4: OK
            (4, "是否继续？", (106, 113), 6),              # yes
            (4, "是否继续？", (196, 113), 7),              # no
        ]
        for mode, text, (bx, by), code in cases:
            with self.subTest(mode=mode, button=(bx, by)):
                process = self.start_probe("common", str(mode), text)
                _, (x, y, _, _) = self.display.wait_for_window(CLASS, 300, 150)
                time.sleep(0.5)
                self.display.click(x + bx, y + by)
                self.assertEqual(self.exit_code(process), code)

    def test_single_button_mode_has_no_second_button(self):
        process = self.start_probe("common", "0", "只有一个按钮")
        _, (x, y, _, _) = self.display.wait_for_window(CLASS, 300, 150)
        time.sleep(0.5)
        self.display.click(x + 196, y + 113)  # where "no" would be
        self.assertTrue(self.still_running(process))
        self.display.click(x + 150, y + 113)
        self.assertEqual(self.exit_code(process), 6)

    def test_keys_leave_it_open_and_background_and_text_drag_it(self):
        process = self.start_probe("common", "4", "磁盘空间不够\\n请选择其它安装路径\\n确保磁盘有22M的空间")
        window, (x, y, w, h) = self.display.wait_for_window(CLASS, 300, 150)
        time.sleep(0.5)
        self.keep_screenshot("common_dialog.png", (x - 10, y - 10, w + 20, h + 20))
        self.display.key("Escape", "Return", "alt+F4")
        self.assertTrue(self.still_running(process), "a key ended the dialog")

        self.display.drag((x + 20, y + 10), (x + 120, y + 60))        # background
        _, (x2, y2, _, _) = self.display.wait_for_window(CLASS, 300, 150)
        self.assertEqual((x2 - x, y2 - y), (100, 50))
        self.display.drag((x2 + 150, y2 + 45), (x2 + 100, y2 + 15))   # the text
        _, (x3, y3, _, _) = self.display.wait_for_window(CLASS, 300, 150)
        self.assertEqual((x3 - x2, y3 - y2), (-50, -30))
        # Pressing a button and moving does not drag, and releasing outside
        # the button is no click.
        self.display.drag((x3 + 106, y3 + 113), (x3 + 200, y3 + 60))
        _, (x4, y4, _, _) = self.display.wait_for_window(CLASS, 300, 150)
        self.assertEqual((x4, y4), (x3, y3))
        self.assertTrue(self.still_running(process, 0.5))
        self.display.click(x4 + 196, y4 + 113)
        self.assertEqual(self.exit_code(process), 7)


class QuitDialog(SkinTestCase):
    def test_continue_returns_one_and_reports_nothing(self):
        process = self.start_probe("quit")
        _, (x, y, w, h) = self.display.wait_for_window(CLASS, 300, 150)
        time.sleep(0.5)
        self.keep_screenshot("quit_dialog.png", (x - 10, y - 10, w + 20, h + 20))
        self.display.click(x + 106, y + 93)
        self.assertEqual(self.exit_code(process), 1)
        self.assertEqual(self.prefix.trace(), [])

    def test_quit_reports_the_cancellation_then_returns_two(self):
        process = self.start_probe("quit")
        _, (x, y, _, _) = self.display.wait_for_window(CLASS, 300, 150)
        time.sleep(0.5)
        self.display.key("Escape", "alt+F4")
        self.assertTrue(self.still_running(process))
        self.display.click(x + 196, y + 93)
        self.assertEqual(self.exit_code(process), 2)
        reports = [cmd for program, cmd in self.prefix.trace() if program.startswith("mvr")]
        self.assertEqual(len(reports), 1)
        self.assertTrue(reports[0].endswith("639104752_2015/2.40719.31568/3 cancelinstall"), reports[0])


class Controls(SkinTestCase):
    def title(self, window):
        return self.display.run("xdotool", "getwindowname", window).strip()

    def test_buttons_hover_click_and_check_boxes_toggle(self):
        process = self.start_probe("controls")
        window, (x, y, w, h) = self.display.wait_for_window(CLASS, 550, 400)
        time.sleep(1)
        self.keep_screenshot("controls.png", (x, y, w, h))
        # The quick-install button's face, away from its caption.
        face = (x + 173 + 20, y + 250 + 33)
        self.display.run("xdotool", "mousemove", "5", "5")
        time.sleep(0.5)
        normal = self.display.pixel(*face)
        self.display.run("xdotool", "mousemove", str(face[0]), str(face[1]))
        time.sleep(0.8)
        hover = self.display.pixel(*face)
        self.assertNotEqual(normal, hover, "no hover frame")
        self.assertGreater(sum(hover), sum(normal), "the hover frame is the lighter one")

        self.display.click(*face)
        time.sleep(0.5)
        self.assertEqual(self.title(window), "clicked 2000 checked 1")
        for checked in (0, 1):
            self.display.click(x + 36, y + 338)
            time.sleep(0.5)
            self.assertEqual(self.title(window), f"clicked 2005 checked {checked}")
        self.display.click(x + 40, y + 358)  # the licence text button
        time.sleep(0.5)
        self.assertEqual(self.title(window), "clicked 2004 checked 1")

        # Pictures let the mouse through: the logo drags the page.
        self.display.drag((x + 60, y + 25), (x + 90, y + 45))
        _, (x2, y2, _, _) = self.display.wait_for_window(CLASS, 550, 400)
        self.assertEqual((x2 - x, y2 - y), (30, 20))
        self.display.click(x2 + 525, y2 + 20)  # close
        self.assertEqual(self.exit_code(process), 0)


class ProgressBroadcast(SkinTestCase):
    def test_subscribed_window_gets_each_value_once_and_nothing_after_unsubscribing(self):
        self.start_probe("broadcaster")
        result = self.prefix.host("C:\\progress.txt")
        subscriber = self.start_probe("subscriber", "C:\\progress.txt")
        self.assertEqual(self.exit_code(subscriber, timeout=60), 0)
        with open(result) as f:
            values = dict(line.strip().split("=") for line in f if "=" in line)
        # 0..100 and the abandonment value -100, once each despite two subscriptions.
        self.assertEqual(values, {"subscribed": "102", "last": "-100", "unsubscribed": "0"})


if __name__ == "__main__":
    unittest.main()
