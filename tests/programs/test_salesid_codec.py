"""The Python decoder against texts from codec.dll's format (same vectors as
salesid_codec_test.cpp), so end-to-end tests can trust what it reads back."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import salesid_codec  # noqa: E402

VECTORS = [
    (b"MV1BDLdM", b"abc"),
    (b"MV1H0CB74C", b"abc"),
    (b"MV1BW+YWvSMQoez9iEqKTJA=", b"639104752_2015"),
    (b"MV1H5BE616BD2310A1ECFD884A8A4C90", b"639104752_2015"),
    (b"MV1BuwXhSA==", "中文".encode("cp936")),
    (b"MV1B", b""),
    # What the installer may leave: the DLL's NUL, or a line break.
    (b"MV1BDLdM\0", b"abc"),
    (b"MV1BDLdM\r\n", b"abc"),
]

MALFORMED = [
    b"",
    b"MV1",
    b"XV1BDLdM",
    b"MV2BDLdM",
    b"MV1XDLdM",
    b"MV1BDLd",
    b"MV1BDL=M",
    b"MV1BD===",
    b"MV1BDL==DLdM",
    b"MV1BDL.M",
    b"MV1H0CB74",
    b"MV1H0cb74c",
    b"MV1H0CB7GC",
]


class DecodeTest(unittest.TestCase):
    def test_known_texts(self):
        for text, plain in VECTORS:
            with self.subTest(text=text):
                self.assertEqual(plain, salesid_codec.decode(text))

    def test_rejects_malformed_texts(self):
        for text in MALFORMED:
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    salesid_codec.decode(text)

    def test_command_line_prints_the_id(self):
        cases = [(b"MV1BW+YWvSMQoez9iEqKTJA=\n", "639104752_2015"),
                 (b"MV1BuwXhSA==", "中文")]
        for data, expected in cases:
            with self.subTest(data=data), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "id.txt")
                with open(path, "wb") as f:
                    f.write(data)
                run = subprocess.run(
                    [sys.executable, salesid_codec.__file__, path],
                    capture_output=True, env=dict(os.environ, PYTHONIOENCODING="utf-8"))
                self.assertEqual(0, run.returncode, run.stderr)
                self.assertEqual(expected, run.stdout.decode("utf-8").strip())


if __name__ == "__main__":
    unittest.main()
