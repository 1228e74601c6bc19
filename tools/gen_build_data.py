#!/usr/bin/env python3
"""Turns a build description (TOML) into the installer's build data.

Writes, into the output folder:
  manifest_layout.h   list capacities of this build
  manifest_data.cpp   the compiled-in install manifest
  resources.rc        payload ("IMV" 5000 + i), reporter ("EXE" 3001), skin
                      images ("PNG" by catalogue id), icon, application
                      manifest, version information
  ../payload/*.bin    generated payload contents (deterministic, shared by
                      the builds of one tree)
  build_data.txt      what the build data holds, for people and tests

A variant description names its base with `base = "file.toml"` and overrides
keys of [manifest] (including the zero-initialised group) and [reporter].
Files are only rewritten when their contents change, so an unchanged
description does not trigger a rebuild of the resources.
"""
import argparse
import hashlib
import os
import random
import sys
import tomllib

TEXT_SIZE = 260
OFFER_SLOTS = 5
TEXT_EXTENSIONS = {".ini", ".xml", ".json", ".txt", ".lng", ".inf", ".cfg"}

POINTER_FIELDS = [
    "product_folder_name", "window_caption", "licence_url", "display_name", "shortcut_name",
    "start_report", "cancel_report", "quick_report",
]
LIST_FIELDS = ["stale_files", "uninstall_records", "first_install_commands", "reinstall_commands"]
ZERO_GROUP = ["offer_count", "hide_icons_option", "hide_autorun_option", "unattended", "icons_dialog"]


class BuildDataError(Exception):
    pass


def load_description(path):
    with open(path, "rb") as f:
        data = tomllib.load(f)
    # A file named by a description is relative to the description naming it.
    skin = data.get("skin", {})
    if "catalogue" in skin:
        skin["catalogue"] = os.path.join(os.path.dirname(os.path.abspath(path)), skin["catalogue"])
    base = data.pop("base", None)
    if base is None:
        return data
    merged = load_description(os.path.join(os.path.dirname(path), base))
    for section, values in data.items():
        if isinstance(values, dict) and isinstance(merged.get(section), dict):
            merged[section].update(values)
        else:
            merged[section] = values
    return merged


def substitute(text, tag):
    return text.replace("${tag}", tag)


def cp936(text, what, limit):
    try:
        encoded = text.encode("cp936")
    except UnicodeEncodeError as error:
        raise BuildDataError(f"{what}: not representable in code page 936: {error}")
    if len(encoded) > limit:
        raise BuildDataError(f"{what}: {len(encoded)} bytes, at most {limit} allowed")
    return encoded


def c_string(data: bytes) -> str:
    """A C string literal for the bytes; octal escapes never swallow digits."""
    out = ['"']
    for b in data:
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 0x20 <= b < 0x7F and b != 0x3F:  # "?" escaped: no trigraphs
            out.append(chr(b))
        else:
            out.append(f"\\{b:03o}")
    out.append('"')
    return "".join(out)


def validate_folder(folder):
    if folder.startswith("{") and "}" not in folder:
        raise BuildDataError(f"install_dir {folder!r}: '{{' without '}}'")


def payload_files(desc):
    return desc.get("payload", {}).get("files", [])


def build_lists(desc, tag):
    manifest = desc["manifest"]
    lists = {}
    for field in LIST_FIELDS:
        lists[field] = [cp936(substitute(t, tag), f"{field}[{i}]", TEXT_SIZE - 1)
                        for i, t in enumerate(manifest.get(field, []))]
    payload = payload_files(desc)
    names = [cp936(p["name"], f"payload[{i}].name", TEXT_SIZE - 1) for i, p in enumerate(payload)]
    for i, p in enumerate(payload):
        name = p["name"]
        if name.startswith("/") or "\\" in name or name.count("/") > 2:
            raise BuildDataError(f"payload[{i}] {name!r}: relative '/' path at most two folders deep")
    lists["payload"] = names
    return lists


def emit_list(name, entries):
    capacity = max(1, len(entries))
    body = ", ".join(c_string(e) for e in entries) if entries else '""'
    return f"    {{{len(entries)}, {{{body}}}}},  // {name}, capacity {capacity}"


def offer_table(manifest, tag):
    offers = manifest.get("offers", [])
    if len(offers) > OFFER_SLOTS:
        raise BuildDataError(f"at most {OFFER_SLOTS} offers")
    selected, titles, programs, reports = [], [], [], []
    for i in range(OFFER_SLOTS):
        o = offers[i] if i < len(offers) else {}
        selected.append(str(int(o.get("selected", 0))))
        titles.append(c_string(cp936(o.get("title", ""), f"offers[{i}].title", 19)))
        programs.append(c_string(cp936(o.get("program", ""), f"offers[{i}].program", 999)))
        reports.append(c_string(cp936(substitute(o.get("report", ""), tag), f"offers[{i}].report", 999)))
    return selected, titles, programs, reports


def manifest_sources(desc):
    tag = desc["channel_tag"]
    m = desc["manifest"]
    validate_folder(m["install_dir"])
    lists = build_lists(desc, tag)
    layout = [
        "// Generated from the build description; do not edit.",
        "#pragma once",
        "#include <cstdint>",
        f"constexpr int32_t kStaleListCapacity = {max(1, len(lists['stale_files']))};",
        f"constexpr int32_t kUninstallRecordCapacity = {max(1, len(lists['uninstall_records']))};",
        f"constexpr int32_t kFirstInstallCommandCapacity = {max(1, len(lists['first_install_commands']))};",
        f"constexpr int32_t kReinstallCommandCapacity = {max(1, len(lists['reinstall_commands']))};",
        f"constexpr int32_t kPayloadCapacity = {max(1, len(lists['payload']))};",
        "",
    ]
    # The uninstall data file keeps "<shortcut name>.lnk" in 64 bytes and the
    # display name in 128, both with their terminators.
    cp936(m["shortcut_name"] + ".lnk", "shortcut_name + .lnk", 63)
    cp936(m["display_name"], "display_name", 127)
    pointers = {f: c_string(cp936(substitute(m[f], tag), f, TEXT_SIZE - 1)) for f in POINTER_FIELDS}
    for f in ("uninstaller_command", "quiet_uninstaller_command"):
        pointers[f] = c_string(cp936(m[f], f, 299))
    selected, titles, programs, reports = offer_table(m, tag)
    zero = {f: int(m.get(f, 0)) for f in ZERO_GROUP}
    data = [
        "// Generated from the build description; do not edit.",
        '#include "manifest.h"',
        "",
        "InstallManifest g_manifest = {",
        f"    {int(m['icons_option'])},",
        f"    {c_string(cp936(m['install_dir'], 'install_dir', TEXT_SIZE - 1))},",
        *[f"    {pointers[f]},  // {f}" for f in POINTER_FIELDS],
        f"    {int(m['autorun_option'])},",
        f"    {int(m['launch_after_install'])},",
        f"    {pointers['uninstaller_command']},",
        f"    {pointers['quiet_uninstaller_command']},",
        *[emit_list(f, lists[f]) for f in LIST_FIELDS + ["payload"]],
        f"    {zero['offer_count']},",
        f"    {zero['hide_icons_option']},",
        f"    {zero['hide_autorun_option']},",
        f"    {zero['unattended']},",
        f"    {zero['icons_dialog']},",
        f"    {{{', '.join(selected)}}},",
        f"    {{{', '.join(titles)}}},",
        f"    {{{', '.join(programs)}}},",
        f"    {{{', '.join(reports)}}},",
        "};",
        "",
        "const MakerTexts g_maker = {",
        f"    {c_string(cp936(desc['maker']['publisher'], 'maker.publisher', TEXT_SIZE - 1))},",
        f"    {c_string(cp936(desc['maker']['website'], 'maker.website', TEXT_SIZE - 1))},",
        "};",
        "",
        "std::atomic<bool> g_installDone{false};",
        "",
    ]
    return "\n".join(layout), "\n".join(data), lists


def generated_content(name, size):
    """Deterministic bytes for a payload entry: text for text-like names."""
    seed = int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "little")
    rng = random.Random(seed)
    if os.path.splitext(name)[1].lower() in TEXT_EXTENSIONS:
        lines, total, n = [], 0, 0
        while total < size:
            line = f"key_{n:05d}={rng.getrandbits(64):016x}\r\n".encode("ascii")
            lines.append(line)
            total += len(line)
            n += 1
        return b"".join(lines)[:size]
    return rng.randbytes(size)


def write_if_changed(path, data: bytes):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def rc_path(path):
    return '"' + os.path.abspath(path).replace("\\", "/") + '"'


def rc_wide(text):
    return 'L"' + "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else f"\\x{ord(c):04x}"
                          for c in text) + '\\0"'


def skin_image_lines(desc):
    """One `<id> PNG "<file>"` line per catalogue image. The type is the
    string "PNG" whatever the file's encoding: the program decodes by
    content."""
    catalogue = desc.get("skin", {}).get("catalogue")
    if catalogue is None:
        return []
    try:
        with open(catalogue, "rb") as f:
            images = tomllib.load(f).get("image", [])
    except OSError as error:
        raise BuildDataError(f"skin catalogue: {error}")
    lines, seen = [], set()
    for i, image in enumerate(images):
        image_id, name = image["id"], image["file"]
        if type(image_id) is not int or not 1 <= image_id <= 0xFFFF or image_id in seen:
            raise BuildDataError(f"{catalogue}: image[{i}] id {image_id!r}: not a new resource id")
        seen.add(image_id)
        source = os.path.join(os.path.dirname(catalogue), name)
        if not os.path.isfile(source):
            raise BuildDataError(f"{catalogue}: image {image_id}: no file {source}")
        lines.append(f"{image_id} PNG {rc_path(source)}")
    return lines


def resource_script(desc, out_dir, program_dir, resource_dir, reporter, skin_images=()):
    v = desc["version"]
    nums = v["numbers"]
    dotted = ".".join(str(n) for n in nums)
    lines = [
        "// Generated from the build description; do not edit.",
        "#include <winver.h>",
        "",
        f"128 ICON {rc_path(os.path.join(resource_dir, 'morvel.ico'))}",
        f"1 24 {rc_path(os.path.join(resource_dir, 'MVInstall.manifest'))}",
        "",
        "VS_VERSION_INFO VERSIONINFO",
        f"FILEVERSION {','.join(str(n) for n in nums)}",
        f"PRODUCTVERSION {','.join(str(n) for n in nums)}",
        "FILEOS VOS_NT_WINDOWS32",
        "FILETYPE VFT_APP",
        "BEGIN",
        '  BLOCK "StringFileInfo"',
        "  BEGIN",
        '    BLOCK "080403a8"',
        "    BEGIN",
        f'      VALUE "CompanyName", {rc_wide(v["company"])}',
        f'      VALUE "FileDescription", {rc_wide(v["description"])}',
        f'      VALUE "FileVersion", {rc_wide(dotted)}',
        f'      VALUE "InternalName", {rc_wide("MVInstall")}',
        f'      VALUE "LegalCopyright", {rc_wide(v["copyright"])}',
        f'      VALUE "OriginalFilename", {rc_wide(v["original_filename"])}',
        f'      VALUE "ProductName", {rc_wide(v["product"])}',
        f'      VALUE "ProductVersion", {rc_wide(dotted)}',
        "    END",
        "  END",
        '  BLOCK "VarFileInfo"',
        "  BEGIN",
        '    VALUE "Translation", 0x0804, 936',
        "  END",
        "END",
        "",
        "// The statistics reporter carried inside the installer.",
        f"3001 EXE {rc_path(reporter)}",
        "",
        "// Skin images of the wizard.",
        *skin_images,
        "",
        "// The product's files.",
    ]
    for i, p in enumerate(payload_files(desc)):
        if "program" in p:
            source = os.path.join(program_dir, p["program"])
        elif p.get("resource", True) is False:
            continue
        else:
            # Shared by every build in the tree: variants reuse the same files.
            key = hashlib.sha1(f"{p['name']}:{int(p['size'])}".encode("utf-8")).hexdigest()[:16]
            source = os.path.join(os.path.dirname(os.path.abspath(out_dir)), "payload", f"{key}.bin")
            write_if_changed(source, generated_content(p["name"], int(p["size"])))
        lines.append(f"{5000 + i} IMV {rc_path(source)}")
    return "\n".join(lines) + "\n"


def summary(desc, lists):
    out = [f"payload entries: {len(lists['payload'])}"]
    out.append("without resource: " + " ".join(
        str(i) for i, p in enumerate(payload_files(desc)) if p.get("resource", True) is False))
    stale = lists["stale_files"]
    out.append(f"stale entries: {len(stale)} folders: {sum(1 for s in stale if s.endswith(b'/'))}")
    return "\n".join(out) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("description")
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--program-dir", required=True, help="folder of the built product programs")
    parser.add_argument("--resource-dir", required=True, help="folder of the icon and application manifest")
    parser.add_argument("--reporter", required=True, help="the built reporter executable")
    parser.add_argument("--print", dest="print_key", help="print one value of the description and exit")
    args = parser.parse_args(argv)
    try:
        desc = load_description(args.description)
        if args.print_key:
            section, _, key = args.print_key.partition(".")
            print(desc.get(section, {}).get(key, ""))
            return 0
        layout, data, lists = manifest_sources(desc)
        os.makedirs(args.out_dir, exist_ok=True)
        write_if_changed(os.path.join(args.out_dir, "manifest_layout.h"), layout.encode())
        write_if_changed(os.path.join(args.out_dir, "manifest_data.cpp"), data.encode())
        rc = resource_script(desc, args.out_dir, args.program_dir, args.resource_dir, args.reporter,
                             skin_image_lines(desc))
        write_if_changed(os.path.join(args.out_dir, "resources.rc"), rc.encode())
        write_if_changed(os.path.join(args.out_dir, "build_data.txt"), summary(desc, lists).encode())
    except (BuildDataError, KeyError, tomllib.TOMLDecodeError) as error:
        print(f"{args.description}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
