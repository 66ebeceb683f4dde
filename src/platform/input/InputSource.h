// Where the pump takes its input messages from: the SDL event queue on the
// desktop, a script of messages in tests.
#pragma once

#include "platform/input/InputMessage.h"

namespace platform {

class InputSource {
public:
    virtual ~InputSource() = default;
    // The next waiting message; false when none is waiting.
    virtual bool Poll(InputMessage& out) = 0;
};

} // namespace platform
