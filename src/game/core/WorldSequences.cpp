/*
 * Maps each world sequence id to its library name through a table indexed by the enum value.
 */
#include "game/core/WorldSequences.h"

namespace {

// Must stay in the order of the enum: MineIcon is 8, so "Mine Icon" is entry 8.
constexpr const char* kNames[kWorldSequenceCount] = { "EZT", "EZT Ring", "EZT Icon", "EZT Obtained", "Blue On Black",
    "Red On Red", "Purple On Purple", "Extra Life Icon", "Mine Icon", "Electro Mine Icon", "Companion Drone Icon",
    "Red Laser Icon", "Quad Laser Icon", "Spread Gun Icon", "Blue Missile Icon", "Red Missile Icon",
    "Drovaer Missiles Icon", "Shield Icon", "Mace Ball Icon" };

} // namespace

const char* GetWorldSequenceName(WorldSequence id)
{
    return uint32_t(id) < kWorldSequenceCount ? kNames[uint32_t(id)] : "";
}
