/*
 * Expands the manifest's install directory in place against the real environment.
 * SystemFolderEnvironment maps the platform's variable and current-directory lookups onto
 * FolderEnvironment, and ExpandFolderText does the rewriting. Only a too-long result is logged;
 * every outcome goes back to the caller.
 */
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "startup.h"

namespace {

class SystemFolderEnvironment final : public FolderEnvironment {
public:
    Variable ReadVariable(const char* name, char (&value)[kTextSize]) const override {
        switch (platform::EnvironmentVariableNarrow(name, value)) {
        case platform::Lookup::kFound: return Variable::kFound;
        case platform::Lookup::kTooLong: return Variable::kTooLong;
        // Any lookup result other than found or too long counts as an absent variable, which sends
        // ExpandFolderText to the fallback folder.
        default: return Variable::kAbsent;
        }
    }
    bool CurrentDirectory(char (&directory)[kTextSize]) const override {
        return platform::CurrentDirectoryNarrow(directory);
    }
};

}  // namespace

ExpandOutcome ExpandDefaultFolder() {
    ExpandOutcome outcome = ExpandFolderText(g_manifest.installDir, SystemFolderEnvironment());
    if (outcome == ExpandOutcome::kTooLong) {
        AppendInstallLog(L"default install directory too long", static_cast<int32_t>(kErrorPathTooLong));
    }
    return outcome;
}
