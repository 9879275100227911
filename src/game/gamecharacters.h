#ifndef QUENVALE_GAME_GAMECHARACTERS_H
#define QUENVALE_GAME_GAMECHARACTERS_H

#include "bytes/bytes.h"

#include <optional>
#include <string>
#include <string_view>

// The game's own characters, read and written through one table: the
// letters, digits, space and the marks that the game's names and Oak's
// questions use ("MR.MIME", "NIDORAN♂", "FARFETCH'D"), and its one character
// that stands for four letters, "POKé". Text is UTF-8.

// Text in the game's characters as text. Nothing when a byte is none of
// those.
std::optional<std::string> gameCharactersText(ByteView characters);

// Text as the game's characters, "POKé" as its own character. Nothing when
// the text holds a character the game has not.
std::optional<Bytes> gameCharacters(std::string_view text);

#endif
