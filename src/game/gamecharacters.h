#ifndef QUENVALE_GAME_GAMECHARACTERS_H
#define QUENVALE_GAME_GAMECHARACTERS_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The game's own characters, read and written through one table: the
// letters, digits, space and the marks that the game's names and Oak's
// questions use ("MR.MIME", "NIDORAN♂", "FARFETCH'D"), and its one character
// that stands for four letters, "POKé".

// Text in the game's characters as text. Nothing when a byte is none of
// those.
std::optional<QString> gameCharactersText(QByteArrayView characters);

// Text as the game's characters, "POKé" as its own character. Nothing when
// the text holds a character the game has not.
std::optional<QByteArray> gameCharacters(QStringView text);

#endif
