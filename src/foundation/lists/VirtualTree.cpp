#include "foundation/lists/VirtualTree.h"

#include <vector>

#include "foundation/text/String.h"

namespace {

// Deeper than any folder tree can be; only a broken parent chain gets here.
constexpr uint32_t kMaxDepth = 4096;

} // namespace

CJString& CVirtualTree::GetPath(CJString& out, Handle handle) const
{
    // Names are gathered leaf first and joined root first.
    std::vector<CJString> names;
    const Handle root = GetRoot();
    for (Handle node = handle; node != root && node != kNoHandle && names.size() < kMaxDepth;
         node = GetParent(node)) {
        names.emplace_back();
        GetName(names.back(), node);
    }
    out.Empty();
    for (size_t i = names.size(); i-- > 0;) {
        if (i + 1 != names.size())
            out.AppendChar('/');
        out.AppendString(names[i]);
    }
    return out;
}
