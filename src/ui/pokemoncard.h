#ifndef QUENVALE_UI_POKEMONCARD_H
#define QUENVALE_UI_POKEMONCARD_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"
#include "starters/startercard.h"

#include <QHash>
#include <QWidget>

#include <optional>

class PictureBox;
class QLabel;

// The ROM open in the main window, as the chooser reads it.
struct OpenRom
{
    Bytes bytes;
    bool recognised = false; // laid out as English Red or Blue
    // Gold, Silver or Crystal: the chooser lists their species as the ROM
    // names them, and the card is theirs (johtocard.h).
    std::optional<JohtoLayout> johto = std::nullopt;
};

// What the chooser shows of the selected Pokémon beside its list: its front
// picture and, under it, its name, "No. 025" and its type or types, in the
// game's words, its base stats, the moves it has when Oak gives it (and
// whether one of them deals damage) and what it evolves into, all read from
// the ROM by starterCard() the first time the Pokémon is shown. On a ROM that is not recognised, or where a picture cannot be read,
// the picture is an empty frame; on the former only the name shows under it,
// as the program's list has it. What cannot be read is left out.
class PokemonCard : public QWidget
{
    Q_OBJECT

public:
    PokemonCard(const OpenRom &rom, QWidget *parent);

    // The species to show; nothing clears the card.
    void showPokemon(std::optional<quint8> species);

    PictureBox *picture() const { return m_picture; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *typesLabel() const { return m_types; }
    QLabel *statsLabel() const { return m_stats; }
    QLabel *movesLabel() const { return m_moves; }
    QLabel *attackLabel() const { return m_attack; }
    QLabel *evolutionsLabel() const { return m_evolutions; }

private:
    const std::optional<StarterCard> &cardOf(quint8 species);

    OpenRom m_rom;
    PictureBox *m_picture;
    QLabel *m_name;
    QLabel *m_number;
    QLabel *m_types;
    QLabel *m_stats;
    QLabel *m_moves;
    QLabel *m_attack;
    QLabel *m_evolutions;
    QHash<quint8, std::optional<StarterCard>> m_cards;
};

#endif
