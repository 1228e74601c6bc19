#pragma once
// Byte layout of the uninstall data file ("uninstall.dat"), shared with the
// product's uninstaller and read back from an earlier installation (whose
// older "unins000.dat" has the same first 192 bytes):
//   0    64 bytes   shortcut file name ("<shortcut name>.lnk"), NUL-filled
//   64   128 bytes  display name, NUL-filled
//   192  128 bytes  per uninstall record: the first 128 bytes of its entry

#include <cstddef>
#include <cstdint>

constexpr size_t kShortcutFieldSize = 64;
constexpr size_t kNameFieldSize = 128;
constexpr size_t kRecordFieldSize = 128;
constexpr size_t kUninstallHeaderSize = kShortcutFieldSize + kNameFieldSize;

struct UninstallDataLayout {
    size_t size;            // bytes in the file
    bool shortcutFits;      // false: the field was left empty
    bool nameFits;          // false: the field was left empty
};

// Writes the file's bytes into `out` (capacity bytes). A shortcut name or
// display name that does not fit its field leaves the field empty rather
// than naming some other, truncated file. Returns size 0 when `out` is too
// small for the records.
UninstallDataLayout BuildUninstallData(uint8_t* out, size_t capacity, const char* shortcutName,
                                       const char* displayName, int32_t recordCount, const char (*records)[260]);

// The two name fields of a file's first bytes, each as NUL-terminated text.
struct UninstallFields {
    char shortcut[kShortcutFieldSize + 1];
    char name[kNameFieldSize + 1];
};

// `bytes` holds the first `size` bytes of a file (a shorter file leaves the
// unread part of the fields empty).
UninstallFields ParseUninstallFields(const uint8_t* bytes, size_t size);

// "Inno" at the start of the shortcut field marks an "unins000.dat".
bool IsLegacyIdentification(const char* shortcutField);
