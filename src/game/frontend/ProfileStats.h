// The statistics the front end's windows read and change: the game's (which
// a test may replace), or the process's "Stats.dat" while no game exists.
#pragma once

class CStats;

CStats& GetProfileStats();
