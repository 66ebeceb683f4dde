// CZapAI: strikes the nearest selected target in range every update with
// an electric zap (the Electro Drone's weapon; the electro mine's through
// CElectroMineAI). Each strike deals the zap damage and is recorded in the
// zap list for drawing when either end is in view.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "game/enemies/TargetingAI.h"

class CZapAI : public CTargetingAI {
public:
    // range in pixels; damage per update.
    CZapAI(uint32_t selector, float range, float damage);
    // Strikes and passes on; without a target in range only passes on.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    uint32_t GetSelector() const { return m_Selector; }
    float GetRange() const { return m_Range; }
    float GetDamage() const { return m_Damage; }
    const CColor& GetColor() const { return m_Color; }
    // Whether the last update struck.
    bool IsZapping() const { return m_bZapping != 0; }

protected:
    CColor m_Color { 44, 157, 227, 255 };

private:
    uint32_t m_Selector;
    float m_Range;
    uint32_t m_SearchRange;
    float m_Damage;
    uint8_t m_bZapping = 0;
};
