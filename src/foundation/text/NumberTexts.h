// The localisable texts of number formatting.
#pragma once

class CJString;

// The current text put between groups of thousands ("," in English).
// Valid once static initialisation is over.
const CJString& GetThousandsSeparatorText();
