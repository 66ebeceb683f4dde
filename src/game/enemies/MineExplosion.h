// The explosion of a mine: a large sprite of the mine-explosion list that
// plays "HugeMine" once and hurts what it touches (175 a hit) without being
// hurt, with a "Large Fire" effect on top.
#pragma once

class CWorldSprite;

// Null without a game object.
CWorldSprite* SpawnMineExplosion(float x, float y);

// Whether a mine may explode now: a game with its playfield, and the level
// clock past its first minimum step (it stands exactly at that while a level
// starts and clears its lists, and what is cleared then must not explode).
bool MayMinesExplode();
