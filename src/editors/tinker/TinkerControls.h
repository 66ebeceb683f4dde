// The tinker options' controls: the Foundation declares the options but
// cannot make a toolkit check box, so the editors install the maker and the
// query of its state when the program starts; InstallTinkerControlHooks does
// it again (tests that replaced them).
#pragma once

void InstallTinkerControlHooks();
