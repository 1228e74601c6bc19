/*
 * Byte-level rewriting of install-folder texts in code page 936, with every system lookup behind
 * FolderEnvironment. A double-byte character may end in 0x5C, so separator handling asks
 * IsSecondByte, which walks from the start of the text. The worker trims the folder, splits its
 * separators, adds the trailing "/" for the file phase and restores backslashes afterwards. Before
 * that, ExpandFolderText turns a manifest default into an absolute folder.
 */
#include "folder_rules.h"

const char kFallbackFolder[] = "C:\\program files\\morvel";

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when the byte at `index` is the second byte of a double-byte
// character. Walks from the start: a byte of 128 or more just before the
// index is not enough, since it may itself end a character ("游戏\" has the
// trail byte B7 before its backslash).
bool IsSecondByte(const char* text, size_t index) {
    size_t i = 0;
    while (i < index) {
        // A lead byte followed by the terminator counts as a single byte, so the walk never steps
        // past the end of the text.
        bool lead = IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != 0;
        if (lead && i + 1 == index) return true;
        i += lead ? 2 : 1;
    }
    return false;
}

size_t Length(const char (&folder)[kTextSize]) { return BoundedLength(folder, kTextSize); }

void ReplaceAll(char (&folder)[kTextSize], char from, char to) {
    for (char& c : folder) {
        if (c == from) c = to;
    }
}

// Joins `head`, a "\" unless `head` ends with one, and `tail` into `out`.
bool JoinFolder(char (&out)[kTextSize], const char* head, const char* tail) {
    // Joining in a scratch buffer means `out` is written only once the whole result fits, so a
    // failed join leaves it unchanged.
    char joined[kTextSize] = {};
    if (!CopyText(joined, head)) return false;
    size_t n = Length(joined);
    if (n == 0 || joined[n - 1] != '\\') {
        if (!AppendText(joined, "\\")) return false;
    }
    if (!AppendText(joined, tail)) return false;
    return CopyText(out, joined);
}

}  // namespace

size_t DecodeFolderArgument(char* text) {
    if (text[0] == 0) return 0;
    size_t n = 0;
    for (; text[n] != 0; ++n) {
        if (text[n] == '?') text[n] = ' ';
    }
    return n;
}

void TrimTrailingBlanks(char (&folder)[kTextSize]) {
    // Stopping at i > 1 keeps the first character: "   " becomes " ".
    for (size_t i = Length(folder); i > 1 && folder[i - 1] == ' '; --i) folder[i - 1] = 0;
}

void SplitSeparators(char (&folder)[kTextSize], char (&backslashCopy)[kTextSize]) {
    size_t length = Length(folder);
    for (size_t i = 0; i < kTextSize; ++i) {
        backslashCopy[i] = folder[i];
        // Past the terminator no walk is needed, so a 0x5C there always turns into "/". A 0x5C
        // converted here also meets the next test, so the copy gets "\" at every separator
        // whatever its form. A second-byte 0x5C stays as it is in both buffers.
        if (folder[i] == '\\' && (i >= length || !IsSecondByte(folder, i))) folder[i] = '/';
        if (folder[i] == '/') backslashCopy[i] = '\\';
    }
}

bool EnsureTrailingSlash(char (&folder)[kTextSize]) {
    size_t n = Length(folder);
    if (n > 0 && folder[n - 1] == '/') return true;
    return AppendText(folder, "/");
}

void RestoreBackslashes(char (&folder)[kTextSize]) {
    // Every "/" becomes "\" first, so the trailing check sees a separator in either form.
    ReplaceAll(folder, '/', '\\');
    size_t n = Length(folder);
    if (n == 0 || folder[n - 1] != '\\') return;
    if (!IsSecondByte(folder, n - 1)) folder[n - 1] = 0;
}

ExpandOutcome ExpandFolderText(char (&folder)[kTextSize], const FolderEnvironment& env) {
    ReplaceAll(folder, '/', '\\');
    ExpandOutcome outcome = ExpandOutcome::kExpanded;
    if (folder[0] == '{') {
        // Trace "{APPDATA}\game" with the variable set to "D:\data": close stops at 8, the name is
        // "APPDATA", the rest after byte 9 is "game", and the folder becomes "D:\data\game".
        // Without a "}", close runs to the terminator and the fallback folder is used.
        size_t close = 1;
        while (close < kTextSize && folder[close] != 0 && folder[close] != '}') ++close;
        char name[kTextSize] = {};
        char value[kTextSize] = {};
        bool closed = close < kTextSize && folder[close] == '}';
        if (closed) {
            for (size_t i = 1; i < close; ++i) name[i - 1] = folder[i];
        }
        FolderEnvironment::Variable found =
            closed ? env.ReadVariable(name, value) : FolderEnvironment::Variable::kAbsent;
        if (found == FolderEnvironment::Variable::kTooLong) {
            folder[0] = 0;
            return ExpandOutcome::kTooLong;
        }
        if (found == FolderEnvironment::Variable::kAbsent) {
            CopyText(folder, kFallbackFolder);
            outcome = ExpandOutcome::kFallback;
        } else {
            // The byte after "}" is the separator; the rest starts after it.
            char rest[kTextSize] = {};
            // For "{APPDATA}" with nothing after it, the rest stays empty and the result is the
            // value plus a trailing "\".
            if (close + 2 < kTextSize && folder[close + 1] != 0) CopyText(rest, folder + close + 2);
            if (!JoinFolder(folder, value, rest)) {
                folder[0] = 0;
                return ExpandOutcome::kTooLong;
            }
        }
    }
    // A drive letter at the start marks the folder as absolute, and the fallback folder has one.
    // Anything else, an empty folder included, is joined onto the current directory.
    if (folder[1] == ':') return outcome;
    char relative[kTextSize] = {};
    char current[kTextSize] = {};
    CopyText(relative, folder);
    if (!env.CurrentDirectory(current) || !JoinFolder(folder, current, relative)) {
        folder[0] = 0;
        return ExpandOutcome::kTooLong;
    }
    return outcome;
}
