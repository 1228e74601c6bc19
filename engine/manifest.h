#pragma once
// The install manifest: the build data of one product build and the run-time
// state that the pages, start-up and the worker hand over to each other.
//
// Hand-over rule: start-up and the pages write the install directory and the
// option flags before the worker thread is created; while the worker runs only
// the worker writes here; everyone else polls the install-done flag, which is
// the single value published with release/acquire ordering.

#include <atomic>
#include <cstdint>

#include "manifest_layout.h"  // generated: the list capacities of this build
#include "text_buffer.h"

using ListEntry = char[kTextSize];

template <int32_t Capacity>
struct ManifestList {
    int32_t count;
    ListEntry entries[Capacity];
};

// A list's valid entries, whatever its capacity.
struct ListView {
    int32_t count;
    const ListEntry* entries;
};

template <int32_t Capacity>
ListView View(const ManifestList<Capacity>& list) {
    return ListView{list.count, list.entries};
}

constexpr int kOfferSlots = 5;

struct InstallManifest {
    uint8_t iconsOption;              // desktop, quick-launch and taskbar icons
    char installDir[kTextSize];       // code page 936
    const char* productFolderName;
    const char* windowCaption;
    const char* licenceUrl;
    const char* displayName;
    const char* shortcutName;
    const char* startReportArgument;
    const char* cancelReportArgument;
    const char* quickReportArgument;
    uint8_t autorunOption;
    uint8_t launchAfterInstall;
    const char* uninstallerCommand;
    const char* quietUninstallerCommand;
    ManifestList<kStaleListCapacity> staleFiles;
    ManifestList<kUninstallRecordCapacity> uninstallRecords;
    ManifestList<kFirstInstallCommandCapacity> firstInstallCommands;
    ManifestList<kReinstallCommandCapacity> reinstallCommands;
    ManifestList<kPayloadCapacity> payload;

    // Zero in the shipped build; test variants of the build set them.
    int32_t offerCount;
    uint8_t hideIconsOption;
    uint8_t hideAutorunOption;
    uint8_t unattended;
    uint8_t iconsDialog;
    int32_t offerSelected[kOfferSlots];
    char offerTitle[kOfferSlots][20];
    char offerProgram[kOfferSlots][1000];
    char offerReportArgument[kOfferSlots][1000];
};

extern InstallManifest g_manifest;

// Build data outside the manifest record: what registration shows about the
// maker (code page 936).
struct MakerTexts {
    const char* publisher;
    const char* website;
};
extern const MakerTexts g_maker;

// Set once by the worker as its very last action.
extern std::atomic<bool> g_installDone;

inline void PublishInstallDone() { g_installDone.store(true, std::memory_order_release); }
inline bool IsInstallDone() { return g_installDone.load(std::memory_order_acquire); }

constexpr int kPayloadResourceBase = 5000;
constexpr int kReporterResourceId = 3001;
