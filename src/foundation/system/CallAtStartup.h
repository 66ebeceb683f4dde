// Two holders through which a static initialiser runs a function: one calls
// it at once (during static initialisation), the other when the holder is
// destroyed (at exit, for a global holder). Declaring an exit holder right
// after a start-up holder pairs a set-up with its undo for the whole run.
#pragma once

class CCallAtStartup {
public:
    explicit CCallAtStartup(void (*function)())
    {
        if (function)
            function();
    }
};

class CCallAtExit {
public:
    explicit CCallAtExit(void (*function)() = nullptr)
        : m_pFunction(function)
    {
    }
    ~CCallAtExit()
    {
        // Cleared before the call so that the function runs once even if it
        // reaches this holder again.
        void (*function)() = m_pFunction;
        m_pFunction = nullptr;
        if (function)
            function();
    }

    CCallAtExit(const CCallAtExit&) = delete;
    CCallAtExit& operator=(const CCallAtExit&) = delete;

private:
    void (*m_pFunction)();
};
