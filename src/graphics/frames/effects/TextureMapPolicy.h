// How the texturize effect lays its texture over the target: repeated
// (CFrameEffectTileTexture) or stretched over the target or the source
// (CFrameEffectStretchTexture).
#pragma once

#include "objects/reflection/ReflectionMacros.h"

class CFrame;
class CFrameInterface;

class CFrameEffectTextureMapPolicy : public CObject {
    DECLARE_CLASS_INFO(CFrameEffectTextureMapPolicy)

public:
    CFrameEffectTextureMapPolicy() = default;
    ~CFrameEffectTextureMapPolicy() override;

    // Draws texture into target; source is the frame being texturized.
    virtual void MapTexture(CFrame* source, CFrameInterface* texture, CFrameInterface* target) = 0;
};

class CFrameEffectTileTexture : public CFrameEffectTextureMapPolicy {
    DECLARE_CLASS_INFO(CFrameEffectTileTexture)

public:
    CFrameEffectTileTexture() = default;
    ~CFrameEffectTileTexture() override;

    // Fills the target's rectangle with the texture repeated, starting at a
    // random point of the texture unless "Randomize Tile Offset" is off.
    void MapTexture(CFrame* source, CFrameInterface* texture, CFrameInterface* target) override;

    bool m_bRandomizeTileOffset = true;
};

class CFrameEffectStretchTexture : public CFrameEffectTextureMapPolicy {
    DECLARE_CLASS_INFO(CFrameEffectStretchTexture)

public:
    CFrameEffectStretchTexture() = default;
    ~CFrameEffectStretchTexture() override;

    // Scales the texture over the target, or over the source with "Stretch
    // To Original Size", centred on it.
    void MapTexture(CFrame* source, CFrameInterface* texture, CFrameInterface* target) override;

    bool m_bStretchToOriginalSize = false;
};
