#!/usr/bin/env python3
"""Decoder for the sales-ID text codec.dll produces (build/programs/salesid_codec.h).

    "MV" M A BODY     M = '1' (mode1 1); A = 'B' base64 / 'H' uppercase hex
    plain[i] = cipher[i] XOR top byte of the (i+1)-th xorshift32 state,
    seeded with 0x4D56C0DE XOR (mode1 * 0x9E3779B9)

Use: python3 salesid_codec.py FILE   prints the decoded text (cp936 or UTF-8).
"""

import base64
import re
import sys

KEY = 0x4D56C0DE
_MASK = 0xFFFFFFFF
_HEX = re.compile(rb"(?:[0-9A-F]{2})*")
# b64decode alone lets padding in the middle through.
_BASE64 = re.compile(rb"(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?")


def _keystream(mode1: int, n: int) -> bytes:
    s = (KEY ^ (mode1 * 0x9E3779B9)) & _MASK or KEY
    out = bytearray(n)
    for i in range(n):
        s ^= (s << 13) & _MASK
        s ^= s >> 17
        s ^= (s << 5) & _MASK
        out[i] = s >> 24
    return bytes(out)


def decode(data: bytes) -> bytes:
    """Plain bytes of an encoded sales ID; raises ValueError on anything else.

    A file may end in line breaks or the NUL the DLL adds, so those are
    ignored at the end."""
    text = bytes(data).rstrip(b"\r\n\0 \t")
    if len(text) < 4 or text[:2] != b"MV":
        raise ValueError("not a sales-ID text: %r" % text[:16])
    mode, armour, body = text[2:3], text[3:4], text[4:]
    if mode != b"1" or armour not in (b"B", b"H"):
        raise ValueError("unknown mode %r%r" % (mode, armour))
    if armour == b"H":
        if not _HEX.fullmatch(body):
            raise ValueError("bad hex body")
        cipher = bytes.fromhex(body.decode("ascii"))
    else:
        if not _BASE64.fullmatch(body):
            raise ValueError("bad base64 body")
        cipher = base64.b64decode(body, validate=True)
    return bytes(a ^ b for a, b in zip(cipher, _keystream(1, len(cipher))))


def _as_text(plain: bytes) -> str:
    for encoding in ("utf-8", "cp936"):
        try:
            return plain.decode(encoding)
        except UnicodeDecodeError:
            pass
    return plain.decode("latin-1")


def main(argv) -> int:
    if len(argv) != 2:
        sys.stderr.write("usage: salesid_codec.py FILE\n")
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    try:
        plain = decode(data)
    except ValueError as e:
        sys.stderr.write("%s: %s\n" % (argv[1], e))
        return 1
    sys.stdout.write(_as_text(plain) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
