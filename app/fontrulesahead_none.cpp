/*
 * Starts no thread, so waiting returns at once.
 */
#include "app/fontrulesahead.h"

FontRulesAhead::FontRulesAhead() = default;

// m_reader never holds a thread, so it needs no join.
FontRulesAhead::~FontRulesAhead() = default;

void FontRulesAhead::wait() { }
