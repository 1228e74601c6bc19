/*
 * Keeps fixed tables of message filters and idle handlers per loop, plus a thread-local pointer to
 * the thread's registered loop. Run pumps the queue: it runs the idle handlers once whenever the
 * queue empties, and offers each message to the filters before translating and dispatching it,
 * until WM_QUIT arrives.
 */
#include "message_loop.h"

namespace skin {

namespace {

thread_local MessageLoop* t_loop = nullptr;

// Returns true when the entry is already present or has been placed in the first free slot.
// Returns false only when all kMaxEntries slots hold other entries. The tables never delete what
// they point to.
template <typename T>
bool AddEntry(T* (&entries)[MessageLoop::kMaxEntries], T* entry) {
    for (T*& slot : entries) {
        if (slot == entry) return true;
    }
    for (T*& slot : entries) {
        if (slot == nullptr) {
            slot = entry;
            return true;
        }
    }
    return false;
}

template <typename T>
void RemoveEntry(T* (&entries)[MessageLoop::kMaxEntries], T* entry) {
    // Clears every slot holding the entry; an absent entry changes nothing.
    for (T*& slot : entries) {
        if (slot == entry) slot = nullptr;
    }
}

}  // namespace

bool MessageLoop::AddMessageFilter(MessageFilter* filter) { return AddEntry(filters_, filter); }
void MessageLoop::RemoveMessageFilter(MessageFilter* filter) { RemoveEntry(filters_, filter); }
bool MessageLoop::AddIdleHandler(IdleHandler* handler) { return AddEntry(idleHandlers_, handler); }
void MessageLoop::RemoveIdleHandler(IdleHandler* handler) { RemoveEntry(idleHandlers_, handler); }

bool MessageLoop::PreTranslate(MSG& message) {
    // Scans from the highest slot down and stops at the first filter that consumes the message.
    for (int i = kMaxEntries - 1; i >= 0; --i) {
        if (filters_[i] != nullptr && filters_[i]->PreTranslateMessage(message)) return true;
    }
    return false;
}

void MessageLoop::RunIdleHandlers() {
    for (IdleHandler* handler : idleHandlers_) {
        if (handler != nullptr) handler->OnIdle();
    }
}

int MessageLoop::Run() {
    MSG message;
    bool idle = true;
    for (;;) {
        // Idle handlers run once each time the queue runs empty.
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            RunIdleHandlers();
            idle = false;
        }
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessage gives -1 on failure and 0 for WM_QUIT, whose wParam carries the exit code.
        if (got == -1) return -1;
        if (got == 0) return static_cast<int>(message.wParam);
        if (!PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        idle = true;
    }
}

bool RegisterMessageLoop(MessageLoop* loop) {
    // A second loop on the same thread is refused. UnregisterMessageLoop clears the pointer
    // whichever loop holds it.
    if (t_loop != nullptr) return false;
    t_loop = loop;
    return true;
}

void UnregisterMessageLoop() { t_loop = nullptr; }

MessageLoop* CurrentMessageLoop() { return t_loop; }

}  // namespace skin
