#ifndef QUENVALE_GAME_SPECIES_DATA_H
#define QUENVALE_GAME_SPECIES_DATA_H

// data/species.tsv as it was at build time: a header line, then one line a
// species: hex index, national number (000 for a glitch entry), name.
extern const char speciesTsv[];

#endif
