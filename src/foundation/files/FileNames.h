// How a data name becomes a disk path, where a name is looked up (archives
// and disk), and the optional observer of file reads.
#pragma once

#include <cstdint>

class CFileBuf;
class CJString;

// 0x80 (plus 0x20 without a base-folder bit) for absolute names and names
// starting with "./"; 0 otherwise.
uint32_t GetDefaultModeFlags(const char* name, uint32_t modeFlags);
// The data folder + "/" unless a base-folder bit is set (those are empty).
void GetBaseFolder(CJString& out, uint32_t modeFlags);
void GetDataFolderWithSlash(CJString& out);
// Absolute names unchanged; others joined to the base folder ("./" dropped).
void MakeFullPath(CJString& out, const CJString& name, uint32_t modeFlags);
// The same into out (1024 characters); false when the path does not fit
// (out is then empty).
bool MakeFullPathChars(char* out, const char* name, uint32_t modeFlags);

// The data folder, initially "."; at most 1023 characters (longer is cut).
void SetDataFolder(const char* folder);
const char* GetDataFolder();

// The lookup order of archives and disk; every buffer returned closes its
// stream when closed. Null when nothing holds the name.
CFileBuf* OpenFileBuf(const char* name, uint32_t modeFlags);

// --- file-access observer ---------------------------------------------------
using FileAccessObserver = void (*)(const char* name);
void SetFileAccessObserver(FileAccessObserver observer);
// The switch, off at start; archive mounting sets it.
void EnableFileAccessHook(bool enabled);
void SuspendFileAccessHook();
void ResumeFileAccessHook();
void CallFileAccessHook(const char* name);

// --- poll between files -----------------------------------------------------
// Called before each read open, suspended or not: long work (the start-up
// above all) reads file after file outside the message loop, and this lets
// it see a quit asked for meanwhile. Null for none.
using FileOpenPoll = void (*)();
void SetFileOpenPoll(FileOpenPoll poll);
