#ifndef QUENVALE_GAME_GAMECHARACTERS_H
#define QUENVALE_GAME_GAMECHARACTERS_H

#include <QByteArrayView>
#include <QString>

#include <optional>

// A name in the game's own characters as text: the letters, digits, space
// and the marks that the names of species and types use ("MR.MIME",
// "NIDORAN♂", "FARFETCH'D"). Nothing when a byte is none of those.
std::optional<QString> gameCharactersText(QByteArrayView characters);

#endif
