#ifndef QUENVALE_STARTERS_JOHTOPROFILE_H
#define QUENVALE_STARTERS_JOHTOPROFILE_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The profile of a Gold, Silver or Crystal ROM, whose starters' places are
// found through its own tables and code (johto/johtofinder.h): its balls'
// twelve places are the first stage's, written as fields, and its layout
// goes with the profile for the other stages' checked writes. Nothing for a
// ROM that is none of these games.
std::optional<RomProfile> johtoProfileOf(ByteView rom);

// What --show says of a Gold, Silver or Crystal ROM, a line each: the game,
// its starters as the ROM names them ("First: 9B CYNDAQUIL (No. 155)"), and
// what it does not hold as the change expects it.
std::vector<std::string> johtoShownLines(ByteView rom, const JohtoLayout &layout);

// The species a starter given by name or Pokédex number stands for in a
// Johto ROM, as the ROM's own table of names has them: digits give the
// Pokédex number ("155"); a name matches in any letter case, spaces and
// full stops left out ("Mr. Mime"), whole or by its start ("CYNDA"). The
// species in number order, the one whole match alone when there is one.
std::vector<std::uint8_t> johtoSpeciesMatching(ByteView rom, const JohtoLayout &layout, std::string_view query);

// What a value field's text makes of its starter in a Johto ROM, as
// starterDescription() says it for Red and Blue: "19: PIKACHU (No. 025)",
// why the game refuses the byte, or the species kept ("This starter stays
// CYNDAQUIL (9B)").
std::string johtoStarterDescription(ByteView rom, const JohtoLayout &layout, std::string_view fieldText,
                                    std::optional<std::uint8_t> kept);

// Why the change of a Johto ROM with these field texts is refused, the
// first field's reason that has one: a byte that is no Pokémon of the game,
// or Unown on Crystal. Nothing when every field may be written.
std::optional<std::string> refusedJohtoFields(const JohtoLayout &layout, const std::array<std::string, 3> &fieldTexts);

#endif
