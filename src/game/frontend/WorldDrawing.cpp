// The world onto the playfield, in its fixed order from the backdrop up:
// the credits of the credits run, what lies about (crystals, goodies,
// debris), the zaps, the enemies, the radar's blips, the gates, the mines,
// the ship with its trails, shots and attachments, the exit gate's warp of
// what went over it, what flies over everything, and the ship's direction
// markers on top.
#include "game/core/DrovaGame.h"
#include "game/enemies/ZapList.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "game/world/VirtualFrame.h"

void CDrovaGame::DrawWorld()
{
    CVirtualFrame* playfield = GetPlayfield();
    if (!playfield)
        return;
    auto draw = [this, playfield](SpriteListId id) { GetSpriteList(id).DrawAll(playfield); };
    draw(SpriteListId::Backdrop);
    if (IsAutopilot())
        DrawCredits();
    draw(SpriteListId::Ezt);
    draw(SpriteListId::Goodies);
    draw(SpriteListId::Debris);
    DrawAllZaps(playfield);
    draw(SpriteListId::Enemies);

    // Black sprites have no blip; a crystal always has one.
    GetSpriteList(SpriteListId::Enemies).ForEach(&PlotBlipIfColoured, nullptr);
    GetSpriteList(SpriteListId::Debris).ForEach(&PlotBlipIfColoured, nullptr);
    GetSpriteList(SpriteListId::Goodies).ForEach(&PlotBlipIfColoured, nullptr);
    CGameSprite* exitGate = GetExitGate();
    if (exitGate)
        PlotBlipIfColoured(exitGate, nullptr);
    GetSpriteList(SpriteListId::Ezt).ForEach(&PlotBlipAlways, nullptr);

    if (CEntryGate* entryGate = GetEntryGate())
        entryGate->Draw(playfield);
    if (exitGate)
        exitGate->Draw(playfield);
    draw(SpriteListId::Mines);
    CPlayerShip* ship = GetPlayerShip();
    const bool shipInPlay = ship && ship->IsAlive();
    if (shipInPlay)
        ship->Draw(playfield);
    draw(SpriteListId::Trails);
    draw(SpriteListId::PlayerShots);
    if (shipInPlay)
        ship->DrawAttachments(playfield);
    if (auto* exit = dynamic_cast<CExitGate*>(exitGate))
        exit->DrawWarp();
    draw(SpriteListId::EnemyShots);
    draw(SpriteListId::MineExplosions);
    draw(SpriteListId::Effects);
    if (ship)
        ship->DrawMarkers(playfield);
}
