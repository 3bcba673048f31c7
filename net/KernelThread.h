#pragma once
#include <functional>

// Every kernel thread (socket, timer, download) runs its body through this: attached to
// the Java VM while it runs, detached when it returns. Without a stored VM it logs
// "log: not init android env", does not run body and returns false, so the owner can
// report the failure instead of waiting for a thread that never started.
bool RunAttachedKernelThread(const std::function<void()>& body);
