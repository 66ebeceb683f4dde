// CColorPropertyEditor: the row of a colour property: a spin per channel
// ("R:", "G:", "B:" and, when the colour has alpha, "A:") and a colour spot
// that opens the colour picker:
//
//   Tint:  R:[ 10] G:[ 20] B:[ 30] A:[ 40] [#]
//
// Spin edits and every colour the picker reports are stored at once in a
// checkpoint named "ColorPropertyCheckpoint" and the property's name; the
// picker gives red, green and blue, the alpha stays the property's. The
// row's picker is closed when the row goes (the editor closed or rebuilt);
// a picker closed first lets the row know. The value text ("10,20,30" or
// "10,20,30,40") goes to and from the text clipboard.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"
#include "foundation/math/Color.h"
#include "ui/windows/WindowWeakPointer.h"

class CColorPickerWindow;
class CColorProperty;
class CColorSpot;
class CJSpin;
template <class Row> class CRowLinkCommand;

class CColorPropertyEditor : public CPropertyEditor {
public:
    // Each spin's number field is as wide as this text.
    static constexpr const char* kSpinSample = "2558";

    CColorPropertyEditor(CColorProperty* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);
    // Closes an open picker.
    ~CColorPropertyEditor() override;

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    bool HandlesClipboard() override;
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;
    // The picker reported a colour.
    virtual void OnPickerColourChanged();

    // The spot's command: brings an open picker to the front, or opens one.
    void OpenPicker();
    // The picker closed.
    void ForgetPicker();

    CColorPickerWindow* GetPicker() const { return m_Picker.Get(); }
    CJSpin* GetSpin(uint32_t channel) const { return channel < 4 ? m_pSpins[channel] : nullptr; }
    CColorSpot* GetSpot() const { return m_pSpot; }

private:
    const CColor& GetColor() const;
    // The spins' values as a colour; alpha 255 without an alpha spin.
    CColor ColorFromSpins() const;
    void StoreColor(const CColor& color);

    CColorProperty* m_pTypedProperty;
    CWeakWindowPointer<CColorPickerWindow> m_Picker;
    // The picker's commands into this row, disarmed when the row goes.
    CRowLinkCommand<CColorPropertyEditor>* m_pPickerChanged = nullptr;
    CRowLinkCommand<CColorPropertyEditor>* m_pPickerClosed = nullptr;
    // Red, green, blue, alpha (null without alpha).
    CJSpin* m_pSpins[4] = {};
    CColorSpot* m_pSpot = nullptr;
};
