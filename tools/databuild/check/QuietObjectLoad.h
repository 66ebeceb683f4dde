// Reading an object file of the data folder the way its library reads it,
// except that a fatal report (a name the file gives that its library does
// not hold, an unknown class) fails the read instead of ending the process.
#pragma once

#include <memory>
#include <string>

class CObject;

struct SQuietLoadResult {
    std::unique_ptr<CObject> m_pObject;
    // Why the read failed: the fatal report's first sentence, or the
    // stream's error; empty on success.
    std::string m_Error;
    // Filled when the fatal report was the engine's not-found report; the
    // list stays empty when the list has no display name.
    std::string m_MissingName;
    std::string m_MissingList;
};

// path is relative to the data folder ("Resources/Title/Splash.FOO").
SQuietLoadResult LoadObjectQuietly(const std::string& path);
