// The rows of point properties: "X:" and "Y:", each with a spin.
//
//   Position:  X: [  300] Y: [  300]
//
// A change of either spin stores both values as the new point (through the
// property's setter when it has one) in a checkpoint named
// "PointPropertyCheckpoint" ("FPointPropertyCheckpoint" for a float point)
// and the property's name, and the object hears of it.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"
#include "objects/properties/PointProperty.h"

class CJSpin;

template <class P> class CPointRowEditor : public CPropertyEditor {
public:
    // Each spin's number field is as wide as this text.
    static constexpr const char* kSpinSample = "10000";

    CPointRowEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject);
    ~CPointRowEditor() override;

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;

    CJSpin* GetXSpin() const { return m_pXSpin; }
    CJSpin* GetYSpin() const { return m_pYSpin; }

private:
    void StoreSpins();

    P* m_pTypedProperty;
    CJSpin* m_pXSpin = nullptr;
    CJSpin* m_pYSpin = nullptr;
};

using CPointPropertyEditor = CPointRowEditor<CPointProperty>;
using CFPointPropertyEditor = CPointRowEditor<CFPointProperty>;

extern template class CPointRowEditor<CPointProperty>;
extern template class CPointRowEditor<CFPointProperty>;
