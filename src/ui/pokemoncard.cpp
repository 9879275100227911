/*
 * Shows one species at a time as a picture with labels under it. showPokemon() gets the card
 * through cardOf(), which reads the ROM on the first request for a species number and answers
 * later ones from m_cards. The widget keeps its own OpenRom, set in the constructor and not
 * changed afterwards, so a kept card stays true to it.
 */
#include "ui/pokemoncard.h"

#include "platform/coreedge.h"
#include "starters/johtocard.h"
#include "ui/picturebox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// As wide as the widest line the games' Pokémon need, so that the list beside
// the card keeps its width as the selection moves.
constexpr QStringView widestLine = u"Evolves into VICTREEBEL with LEAF STONE";
constexpr QStringView widestJohtoLine = u"Evolves into HITMONCHAN at level 20 if Attack < Defense";

// Shows text in label, and the label only when there is text.
void showText(QLabel *label, const std::string &text)
{
    label->setText(qtText(text));
    // A hidden label takes no room in the layout, so the lines below it move up instead of leaving
    // a gap.
    label->setVisible(!text.empty());
}

} // namespace

PokemonCard::PokemonCard(const OpenRom &rom, QWidget *parent)
    : QWidget(parent)
    , m_rom(rom)
    , m_picture(new PictureBox(this))
    , m_name(new QLabel(this))
    , m_number(new QLabel(this))
    , m_types(new QLabel(this))
    , m_stats(new QLabel(this))
    , m_moves(new QLabel(this))
    , m_attack(new QLabel(this))
    , m_evolutions(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_name);
    layout->addWidget(m_number);
    layout->addWidget(m_types);
    layout->addWidget(m_stats);
    layout->addWidget(m_moves);
    layout->addWidget(m_attack);
    layout->addWidget(m_evolutions);
    layout->addStretch();
    setMinimumWidth(fontMetrics().horizontalAdvance((rom.johto ? widestJohtoLine : widestLine).toString()));
    showPokemon(std::nullopt);
}

void PokemonCard::showPokemon(std::optional<quint8> species)
{
    // The two branches differ in type, so the conditional makes a temporary copy of the card,
    // which this reference keeps alive until the function returns.
    const std::optional<StarterCard> &card = species ? cardOf(*species) : std::nullopt;
    if (!card) {
        m_picture->setPicture(std::nullopt);
        m_picture->setAccessibleName(QStringLiteral("Picture"));
        m_picture->setAccessibleDescription(QStringLiteral("No Pokémon is selected"));
        for (QLabel *label : {m_name, m_number, m_types, m_stats, m_moves, m_attack, m_evolutions})
            showText(label, {});
        return;
    }
    m_picture->setPicture(card->picture);
    m_picture->setAccessibleName(qtText(card->pictureName));
    m_picture->setAccessibleDescription(qtText(card->pictureNote));
    showText(m_name, card->name);
    showText(m_number, card->number);
    showText(m_types, card->types);
    showText(m_stats, card->stats);
    showText(m_moves, card->moves);
    showText(m_attack, card->attack);
    showText(m_evolutions, card->evolutions);
}

const std::optional<StarterCard> &PokemonCard::cardOf(quint8 species)
{
    auto found = m_cards.find(species);
    // A species without a card is stored too, as an empty optional, so the ROM is not read again
    // for it.
    if (found == m_cards.end())
        found = m_cards.insert(species, m_rom.johto ? johtoStarterCard(m_rom.bytes, *m_rom.johto, species)
                                                    : starterCard(m_rom.bytes, findGameTables(m_rom.bytes),
                                                                  m_rom.recognised, species));
    // This refers into m_cards, where a later insert may move the entry; use or copy it before the
    // next call.
    return *found;
}
