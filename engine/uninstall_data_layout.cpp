/*
 * Packs and reads the fixed-size fields of the uninstall data file. BuildUninstallData fills the
 * header and copies the records into a caller's buffer. ParseUninstallFields reads the two name
 * fields back from a file's bytes.
 */
#include "uninstall_data_layout.h"

#include <initializer_list>

#include "text_buffer.h"

namespace {

// Copies `text` into a zero-filled field; false (field left zero) when the
// text and its terminator do not fit.
bool FillField(uint8_t* field, size_t size, const char* text, const char* suffix) {
    for (size_t i = 0; i < size; ++i) field[i] = 0;
    size_t at = 0;
    for (const char* part : {text, suffix}) {
        for (const char* p = part; *p != 0; ++p) {
            // One byte is kept for the terminator: in the 64-byte shortcut field a 59-character
            // name plus ".lnk" fits (63 bytes), but a 60-character name does not.
            if (at + 1 >= size) {
                for (size_t i = 0; i < size; ++i) field[i] = 0;
                return false;
            }
            field[at++] = static_cast<uint8_t>(*p);
        }
    }
    return true;
}

void ReadField(char* out, const uint8_t* bytes, size_t size, size_t offset, size_t fieldSize) {
    size_t n = 0;
    // Stops at the field end, the end of the given bytes or a NUL, so out needs fieldSize + 1
    // bytes.
    while (n < fieldSize && offset + n < size && bytes[offset + n] != 0) {
        out[n] = static_cast<char>(bytes[offset + n]);
        ++n;
    }
    out[n] = 0;
}

}  // namespace

UninstallDataLayout BuildUninstallData(uint8_t* out, size_t capacity, const char* shortcutName,
                                       const char* displayName, int32_t recordCount, const char (*records)[260]) {
    // A negative record count is read as zero records, giving a 192-byte file that holds only the
    // header.
    size_t count = recordCount > 0 ? static_cast<size_t>(recordCount) : 0;
    size_t size = kUninstallHeaderSize + kRecordFieldSize * count;
    if (size > capacity) return UninstallDataLayout{0, false, false};
    UninstallDataLayout layout{size, true, true};
    layout.shortcutFits = FillField(out, kShortcutFieldSize, shortcutName, ".lnk");
    layout.nameFits = FillField(out + kShortcutFieldSize, kNameFieldSize, displayName, "");
    for (size_t k = 0; k < count; ++k) {
        uint8_t* field = out + kUninstallHeaderSize + kRecordFieldSize * k;
        // Copies the first 128 bytes of each 260-byte entry as they are, including whatever
        // follows its terminator.
        for (size_t i = 0; i < kRecordFieldSize; ++i) field[i] = static_cast<uint8_t>(records[k][i]);
    }
    return layout;
}

UninstallFields ParseUninstallFields(const uint8_t* bytes, size_t size) {
    UninstallFields fields;
    ReadField(fields.shortcut, bytes, size, 0, kShortcutFieldSize);
    ReadField(fields.name, bytes, size, kShortcutFieldSize, kNameFieldSize);
    return fields;
}

bool IsLegacyIdentification(const char* shortcutField) {
    return shortcutField[0] == 'I' && shortcutField[1] == 'n' && shortcutField[2] == 'n' && shortcutField[3] == 'o';
}
