/*
 * Starts the shortcut-icon animation helper from the install directory and waits up to
 * kCommandWaitMs.
 */
#include "helper_rules.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "post_install.h"
#include "program_start.h"

void StartIconAnimation() {
    // The 64-bit helper is chosen on 64-bit Windows, including for a 32-bit process under WOW64.
    const char* program = platform::RunsOn64BitWindows() ? "MVQuick64.exe" : "MVQuick.exe";
    char command[kAnimationCommandSize];
    wchar_t wide[kAnimationCommandSize];
    if (!ComposeAnimationCommand(command, g_manifest.installDir, program, g_manifest.shortcutName) ||
        !platform::WideFromNarrow(command, wide)) {
        AppendInstallLog(L"icon animation command too long, skipped", static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    RunAndWait(wide, kCommandWaitMs);
}
