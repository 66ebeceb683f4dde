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

}  // namespace platform
