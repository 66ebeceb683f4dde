// Any program can put any bytes on the clipboard under "CObject 2.0" or
// "CObject". A paste of them must never end the process, crash, leak, read
// past the block or allocate without bound: damage, fatal reports included,
// gives a null object. What a paste accepts copies and pastes back to the
// same image.
//
// The fatal sink traps: a fatal report that escapes a paste is a failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ObjectFuzzClasses.h"
#include "ObjectFuzzSupport.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/memory/SmallBlockPool.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/Clipboard.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char kOutsideName[] = "Outside.txt";

void TrapOnFatal(int)
{
    __builtin_trap();
}

void CheckSourceNameRestored()
{
    if (CurrentSourceFileName() != kOutsideName || platform::IsFatalRecoverable())
        __builtin_trap();
}

// A pasted object goes out and comes back with the same image. The image
// is the block the copy wrote: writing the object again for it would only
// repeat the copy's work. A copy that leaves no block (text, or nothing
// written) is judged by the object's own image.
void CheckCopyAndPasteBack(CClipboardBlock& holder, CObject& object)
{
    platform::EmptyClipboard();
    CopyObjectToClipboard(holder, &object);
    std::vector<uint8_t> copied;
    const std::string image = platform::GetClipboardBlock(kObjectClipboardFormat, copied)
                                  ? std::string(copied.begin(), copied.end())
                                  : fuzz::TextImageOf(object);
    std::unique_ptr<CObject> again(PasteObjectFromClipboard(holder, false));
    if (!again || fuzz::TextImageOf(*again) != image)
        __builtin_trap();
}

void PasteEveryWay(const uint8_t* data, size_t size)
{
    // The block alone, in a heap block of exactly its size: a read past it
    // is caught by the address checker.
    {
        auto* exact = static_cast<uint8_t*>(std::malloc(size ? size : 1));
        if (size)
            std::memcpy(exact, data, size);
        std::unique_ptr<CObject> object(ReadObjectFromClipboardImage(exact, static_cast<uint32_t>(size)));
        std::free(exact);
        CheckSourceNameRestored();
    }

    // Through the clipboard, under the current and the old format.
    CClipboardBlock& holder = GetObjectClipboardHelperHolder();
    for (const char* format : { kObjectClipboardFormat, kOldObjectClipboardFormat }) {
        PutClipboardData(format, data, static_cast<uint32_t>(size));
        CClassInfo* classInfo = GetClassOfClipboardObject(holder);
        std::unique_ptr<CObject> object(PasteObjectFromClipboard(holder, true));
        CheckSourceNameRestored();
        if ((object ? object->GetClassInfo() : nullptr) != classInfo)
            __builtin_trap();
        if (object)
            CheckCopyAndPasteBack(holder, *object);
    }
    platform::EmptyClipboard();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::SetFatalSink(&TrapOnFatal);
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    if (size > 0x100000)
        return 0;
    CurrentSourceFileName() = kOutsideName;
    // The second pass starts from the state the first left: whatever it
    // keeps must be given back.
    PasteEveryWay(data, size);
    const int64_t inUse = fuzz::PoolBlocksInUse();
    PasteEveryWay(data, size);
    if (fuzz::PoolBlocksInUse() != inUse)
        __builtin_trap();
    return 0;
}
