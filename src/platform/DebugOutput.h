// Developer-facing diagnostics that never reach the player. Silent unless the
// environment variable DROVA_DEBUG_OUTPUT is set (then each text goes to
// stderr); tests install a sink to capture what was written.
#pragma once

namespace platform {

using DebugSink = void (*)(const char* text, void* context);

// Sends one text to the debug output exactly as given (no newline added).
void OutputDebugText(const char* text);

// Whether a text sent now would go anywhere: a caller that builds a long
// report only for the debug output can skip building it when not.
bool IsDebugOutputHeard();

// Replaces the sink; a null sink restores the default. Returns nothing: the
// sink is process-wide and meant for tests and the start-up code.
void SetDebugSink(DebugSink sink, void* context);

}  // namespace platform
