#ifndef QUENVALE_STARTERS_STARTERWORDS_H
#define QUENVALE_STARTERS_STARTERWORDS_H

#include <QString>
#include <QStringView>

#include <optional>

// What a value field's text makes of its starter, in words: the species the
// write would put there ("B0: Charmander (No. 004)"), or that the byte is no
// species. A text that gives no byte leaves the starter as it is: as the
// species kept, when the ROM is known to hold it ("This starter stays
// Charmander (B0)"), or in general words.
QString starterDescription(QStringView fieldText, std::optional<quint8> kept = std::nullopt);

#endif
