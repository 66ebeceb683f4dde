// The program's version text and the pieces it is made of.
#pragma once

#include <cstdint>

class CJString;

uint32_t GetBuildNumber();

// out = the application name from the launcher's argument block; empty
// before the launcher's block is stored.
void GetApplicationName(CJString& out);

// out = "<application> Version 1.0 Build 63", with "Version" and "Build" in
// their current (possibly translated) form.
void BuildVersionText(CJString& out);
