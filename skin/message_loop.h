#pragma once
// A thread's message loop with message filters (offered each message before
// it is dispatched) and idle handlers (run when the queue runs empty). Each
// thread registers at most one loop; windows find their thread's loop to add
// their filters.

#include <windows.h>

namespace skin {

class MessageFilter {
public:
    // True when the message was consumed and must not be dispatched.
    virtual bool PreTranslateMessage(MSG& message) = 0;

protected:
    ~MessageFilter() = default;
};

class IdleHandler {
public:
    virtual void OnIdle() = 0;

protected:
    ~IdleHandler() = default;
};

class MessageLoop {
public:
    static constexpr int kMaxEntries = 8;

    bool AddMessageFilter(MessageFilter* filter);
    void RemoveMessageFilter(MessageFilter* filter);
    bool AddIdleHandler(IdleHandler* handler);
    void RemoveIdleHandler(IdleHandler* handler);

    // Runs until WM_QUIT; returns its exit code (-1 when GetMessage fails).
    int Run();
    // Offers the message to the filters, newest first.
    bool PreTranslate(MSG& message);

private:
    void RunIdleHandlers();

    MessageFilter* filters_[kMaxEntries] = {};
    IdleHandler* idleHandlers_[kMaxEntries] = {};
};

// The per-thread registry.
bool RegisterMessageLoop(MessageLoop* loop);
void UnregisterMessageLoop();
MessageLoop* CurrentMessageLoop();

}  // namespace skin
