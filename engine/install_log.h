#pragma once
// The install log: a code page 936 text file at a fixed path. Every writer
// opens, writes and closes it; there is no long-lived handle.

#include <cstdint>

extern const wchar_t kInstallLogPath[];

// Appends "<text> <number>\r\n"; does nothing when the log cannot be opened.
void AppendInstallLog(const wchar_t* text, int32_t number);

// A log opened for one step that writes several lines.
class InstallLogFile {
public:
    enum class Mode { kAppend, kTruncate };
    explicit InstallLogFile(Mode mode);
    ~InstallLogFile();
    InstallLogFile(const InstallLogFile&) = delete;
    InstallLogFile& operator=(const InstallLogFile&) = delete;

    bool IsOpen() const;
    // Writes code page 936 text; each "\n" is stored as "\r\n".
    void Write(const char* text);
    void WriteNumber(int32_t number);
    void Close();

private:
    void* handle_;
};
