// Last-resort stop for states the engine cannot continue from (the heap is
// exhausted, an internal invariant broke, data is damaged beyond use). Every
// such path ends in FatalExit, whose sink tests may replace to observe the
// exit without losing the process.
#pragma once

namespace platform {

// Called with the exit status the process is about to end with. A sink that
// returns does not stop the exit; a test sink throws to get control back.
using FatalSink = void (*)(int exitCode);

// Flushes the standard streams, calls the sink, then ends the process at once
// (no static destructors: the state that led here may be broken). An exit
// code of -1 is seen by the shell as 255.
[[noreturn]] void FatalExit(int exitCode);

// Replaces the sink; null restores the default (which does nothing extra).
void SetFatalSink(FatalSink sink);

// Writes "drova: <reason>" to stderr and ends through FatalExit(255).
[[noreturn]] void AbortWithMessage(const char* reason);

// Readers of outside input (a paste) must never end the process. While a
// RecoverableFatalScope is open on the calling thread, FatalExit neither
// calls the sink nor exits: it throws RecoverableFatal, which the scope's
// owner catches and turns into a failed operation. Reports shown before the
// exit are still shown. Code run inside such a scope must hold what it
// creates in owners, so that unwinding frees it. Scopes nest; other threads
// are not affected.
struct RecoverableFatal {
    int m_ExitCode;
};

class RecoverableFatalScope {
public:
    RecoverableFatalScope();
    ~RecoverableFatalScope();
    RecoverableFatalScope(const RecoverableFatalScope&) = delete;
    RecoverableFatalScope& operator=(const RecoverableFatalScope&) = delete;
};

// True while a RecoverableFatalScope is open on the calling thread.
bool IsFatalRecoverable();

}  // namespace platform
