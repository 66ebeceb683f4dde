/*
 * Ties each sequence number to its library name by position in one table, which serves both the
 * single name query and the lookup of the whole set. A name out of place still compiles but gives
 * a sprite the wrong images.
 */
#include "game/sprites/ShipSequences.h"

#include "graphics/frames/sequences/SequenceList.h"

namespace {

// In the order of ShipSequence.
constexpr const char* kNames[kShipSequenceCount] = {
    "EZT Marker",
    "Enemy Marker",
    "Red Missile Rack",
    "Blue Missile Rack",
    "Drovaer Missile Rack",
    "Red Lasers",
    "Quad Lasers",
    "Spread Gun",
    "Ship Thrust",
    "Large Gore",
    "Shield Over",
    "Shield Under",
    "Shield Shutdown",
    "Default Shot",
    "Default Shot Explode",
    "Red Lasers Shot",
    "Red Lasers Flash",
    "Red Lasers Explode",
    "Quad Laser Shot",
    "Quad Laser Flash",
    "Quad Laser Explode",
    "Spread Gun Shot",
    "Spread Gun Flash",
    "Spread Gun Explode",
    "Blue Missile Thrust",
    "Red Missile Thrust",
    "Drovaer Missile Thrust",
    "Missile Trails",
    "Default Shot Flash",
    "Blue Missile",
    "Red Missile",
    "Drovaer Missile",
    "Mine",
    "Electro Mine",
    "Electro Mine Aura",
};

} // namespace

const char* GetShipSequenceName(ShipSequence id)
{
    // Unsigned, so one upper test also catches a negative value cast to the enum; either gets an
    // empty string, not null.
    const uint32_t index = uint32_t(id);
    return index < kShipSequenceCount ? kNames[index] : "";
}

CShipSequences LookUpShipSequences()
{
    // Starts with null pointers; the loop then fills all 35 slots.
    CShipSequences sequences;
    for (uint32_t i = 0; i < kShipSequenceCount; ++i)
        sequences.m_Sequences[i] = GetSequenceByName(GetSequenceList(), kNames[i]);
    return sequences;
}
