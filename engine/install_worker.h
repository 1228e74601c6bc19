#pragma once
// The install worker: one complete installation, in a fixed order, on a
// thread of its own. Its parameter is the icons permission (non-zero allows
// the desktop, quick-launch and taskbar icons). Returns 0; its last action
// publishes the install-done flag.

unsigned long __stdcall InstallWorker(void* iconsPermission);
