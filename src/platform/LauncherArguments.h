// The block the launcher hands to the library's one export, StartGame. Its
// first word points to the application name; the rest carries the process
// arguments so the library can build its command line.
#pragma once

struct LauncherArguments {
    const char* m_pApplicationName;
    int m_ArgumentCount;
    char** m_pArguments;
};

extern "C" using StartGameFunction = int(LauncherArguments*);
