/*
 * Writes the install log through Win32 handles. InstallLogFile opens the fixed path in append or
 * truncate mode, stores each "\n" as "\r\n" and formats numbers itself. AppendInstallLog wraps one
 * open, write and close. A file that cannot be opened leaves the handle null, and every later
 * write then does nothing.
 */
#include "install_log.h"

#include <windows.h>

#include "platform.h"
#include "text_buffer.h"

const wchar_t kInstallLogPath[] = L"C:\\Windows\\install.log";

namespace {

void WriteBytes(HANDLE file, const char* bytes, DWORD size) {
    DWORD written = 0;
    // Zero-length pieces, such as the one between two "\n", make no WriteFile call.
    if (size != 0) WriteFile(file, bytes, size, &written, nullptr);
}

// Signed decimal without the C runtime's formatting machinery.
size_t FormatDecimal(int32_t number, char (&out)[16]) {
    char digits[12];
    size_t n = 0;
    // Widening to 64 bits lets INT32_MIN be negated: -2147483648 gives ten digits plus the sign,
    // 11 bytes within the 16.
    int64_t value = number;
    bool negative = value < 0;
    if (negative) value = -value;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    size_t length = 0;
    if (negative) out[length++] = '-';
    while (n > 0) out[length++] = digits[--n];
    out[length] = 0;
    return length;
}

}  // namespace

InstallLogFile::InstallLogFile(Mode mode) {
    // Append mode opens or creates the file and writes at its end; truncate mode empties the file
    // or creates it.
    DWORD access = mode == Mode::kAppend ? FILE_APPEND_DATA : GENERIC_WRITE;
    DWORD disposition = mode == Mode::kAppend ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE file = CreateFileW(kInstallLogPath, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    handle_ = file == INVALID_HANDLE_VALUE ? nullptr : file;
}

InstallLogFile::~InstallLogFile() { Close(); }

bool InstallLogFile::IsOpen() const { return handle_ != nullptr; }

void InstallLogFile::Write(const char* text) {
    if (handle_ == nullptr) return;
    const char* start = text;
    // Trace "a\nb": "a" is written, then "\r\n", then "b" when the terminator is reached.
    for (const char* p = text; ; ++p) {
        if (*p != '\n' && *p != 0) continue;
        WriteBytes(handle_, start, static_cast<DWORD>(p - start));
        if (*p == 0) return;
        WriteBytes(handle_, "\r\n", 2);
        start = p + 1;
    }
}

void InstallLogFile::WriteNumber(int32_t number) {
    char text[16];
    FormatDecimal(number, text);
    Write(text);
}

void InstallLogFile::Close() {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
}

void AppendInstallLog(const wchar_t* text, int32_t number) {
    InstallLogFile log(InstallLogFile::Mode::kAppend);
    if (!log.IsOpen()) return;
    char narrow[4 * kTextSize];
    // A text whose conversion does not fit comes back empty, so the line is then only "
    // <number>\r\n".
    platform::NarrowFromWide(text, narrow);
    log.Write(narrow);
    log.Write(" ");
    log.WriteNumber(number);
    log.Write("\n");
}
