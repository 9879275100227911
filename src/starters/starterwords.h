#ifndef QUENVALE_STARTERS_STARTERWORDS_H
#define QUENVALE_STARTERS_STARTERWORDS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a value field's text (UTF-8) makes of its starter, in words: the species the
// write would put there ("B0: Charmander (No. 004)"), or that the byte is no
// species. A text that gives no byte leaves the starter as it is: as the
// species kept, when the ROM is known to hold it ("This starter stays
// Charmander (B0)"), or in general words.
std::string starterDescription(std::string_view fieldText, std::optional<std::uint8_t> kept = std::nullopt);

#endif
