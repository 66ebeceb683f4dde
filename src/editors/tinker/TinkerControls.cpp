#include "editors/tinker/TinkerControls.h"

#include "foundation/system/TinkerOptions.h"
#include "ui/controls/CheckBox.h"

namespace {

// The box of one option; each tells the other when it goes, so a box made
// later at the same address is never taken for this one.
class CTinkerOptionCheckBox : public CJCheckBox {
public:
    CTinkerOptionCheckBox(CJWindow* parent, CTinkerCheckBox& option)
        : CJCheckBox(parent, option.GetLabelText(), nullptr)
        , m_pOption(&option)
    {
    }
    ~CTinkerOptionCheckBox() override
    {
        if (m_pOption)
            m_pOption->ForgetControl(this);
    }
    void ForgetOption() { m_pOption = nullptr; }

private:
    CTinkerCheckBox* m_pOption;
};

CJWindow* MakeTinkerCheckBox(CJWindow* parent, CTinkerCheckBox& option)
{
    auto* box = new CTinkerOptionCheckBox(parent, option);
    parent->AddChild(box, kPlaceBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    box->SetChecked(option.GetValue() ? 1 : 0);
    return box;
}

// Only the boxes made above are ever asked about or released.
bool IsTinkerCheckBoxChecked(const CJWindow* box)
{
    return static_cast<const CTinkerOptionCheckBox*>(box)->GetChecked() != 0;
}

void ReleaseTinkerCheckBox(CJWindow* box)
{
    static_cast<CTinkerOptionCheckBox*>(box)->ForgetOption();
}

struct CTinkerControlHooksAtStartup {
    CTinkerControlHooksAtStartup() { InstallTinkerControlHooks(); }
} g_installHooks;

} // namespace

void InstallTinkerControlHooks()
{
    SetTinkerCheckBoxHooks(&MakeTinkerCheckBox, &IsTinkerCheckBoxChecked, &ReleaseTinkerCheckBox);
}
