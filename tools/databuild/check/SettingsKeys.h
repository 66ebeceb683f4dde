// The keys of the game's settings file with the value the game takes for a
// missing key, from data/settings-keys.txt: what `databuild --check` lists,
// and what a settings file beside the data folder (the builder's seed) may
// set.
#pragma once

#include <string>
#include <vector>

struct SSettingsKey {
    // As the game asks for them, blanks included (" Control Configuration").
    std::string m_Section;
    std::string m_Key;
    std::string m_Default;
    // Who reads it, and who writes it back.
    std::string m_Readers;
};

std::vector<SSettingsKey> ReadSettingsKeys();
