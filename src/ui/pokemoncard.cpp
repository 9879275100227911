#include "ui/pokemoncard.h"

#include "game/gamecharacters.h"
#include "game/gamenames.h"
#include "game/gametables.h"
#include "game/species.h"
#include "game/speciesfacts.h"
#include "game/startingmoves.h"
#include "platform/coreedge.h"
#include "ui/picturebox.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace {

// A name in the game's characters as text, when it reads as one.
std::optional<QString> textOf(const std::optional<Bytes> &characters)
{
    const std::optional<std::string> text = characters ? gameCharactersText(*characters) : std::nullopt;
    return text ? std::optional<QString>(qtText(*text)) : std::nullopt;
}

// The words for the base stats, in the order of the base data.
const std::array<QStringView, baseStatCount> statWords{u"HP", u"Attack", u"Defense", u"Speed", u"Special"};
// How many of them go on the first line.
constexpr int statsOnFirstLine = 3;
// How many moves go on a line.
constexpr int movesOnALine = 2;
// As wide as the widest line the games' Pokémon need, so that the list beside
// the card keeps its width as the selection moves.
constexpr QStringView widestLine = u"Evolves into VICTREEBEL with LEAF STONE";

// Shows text in label, and the label only when there is text.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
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
    setMinimumWidth(fontMetrics().horizontalAdvance(widestLine.toString()));
    showPokemon(std::nullopt);
}

void PokemonCard::showPokemon(std::optional<quint8> species)
{
    const std::optional<Species> listed = species ? speciesAt(*species) : std::nullopt;
    if (!listed) {
        m_picture->setPicture(std::nullopt);
        m_picture->setAccessibleName(QStringLiteral("Picture"));
        m_picture->setAccessibleDescription(QStringLiteral("No Pokémon is selected"));
        for (QLabel *label : {m_name, m_number, m_types})
            label->clear();
        for (QLabel *label : {m_stats, m_moves, m_attack, m_evolutions})
            showText(label, QString());
        return;
    }
    const std::optional<FrontPicture> &picture = pictureOf(*species);
    m_picture->setPicture(picture);
    m_picture->setAccessibleName(QStringLiteral("Picture of %1").arg(qtText(listed->name)));
    if (picture)
        m_picture->setAccessibleDescription(QString());
    else if (m_rom.recognised)
        m_picture->setAccessibleDescription(QStringLiteral("The ROM's picture cannot be read"));
    else
        m_picture->setAccessibleDescription(QStringLiteral("Not shown: the ROM is not English Red or Blue"));

    m_name->setText(nameOf(*species));
    const int dex = m_rom.recognised ? pokedexNumber(m_rom.bytes, *species) : 0;
    m_number->setText(dex > 0 ? QStringLiteral("No. %1").arg(qtText(dexNumberText(dex))) : QString());
    m_types->setText(dex > 0 ? typesOf(dex) : QString());
    showText(m_stats, dex > 0 ? statsOf(dex) : QString());
    showMoves(dex > 0 ? *species : 0);
    showText(m_evolutions, dex > 0 ? evolutionsOf(*species) : QString());
}

const std::optional<FrontPicture> &PokemonCard::pictureOf(quint8 species)
{
    auto found = m_pictures.find(species);
    if (found == m_pictures.end())
        found = m_pictures.insert(species, m_rom.recognised ? frontPicture(m_rom.bytes, species) : std::nullopt);
    return *found;
}

// The name as the ROM spells it; the list's where the ROM is not recognised
// or its name is empty or does not read as text.
QString PokemonCard::nameOf(quint8 species) const
{
    const std::optional<QString> name = m_rom.recognised ? textOf(gameSpeciesName(m_rom.bytes, species)) : std::nullopt;
    return name && !name->isEmpty() ? *name : qtText(speciesAt(species)->name);
}

// "ELECTRIC", or "GRASS / POISON" for a Pokémon of two types; a type whose
// name does not read is left out.
QString PokemonCard::typesOf(int dexNumber) const
{
    const std::optional<quint8> first = firstType(m_rom.bytes, dexNumber);
    const std::optional<quint8> second = secondType(m_rom.bytes, dexNumber);
    QStringList names;
    for (const std::optional<quint8> &type : {first, second != first ? second : std::nullopt}) {
        if (const std::optional<QString> name = type ? textOf(typeName(m_rom.bytes, *type)) : std::nullopt)
            names << *name;
    }
    return names.join(QStringLiteral(" / "));
}

// "HP 35  Attack 55  Defense 30" and "Speed 90  Special 50" on a second line.
QString PokemonCard::statsOf(int dexNumber) const
{
    const std::optional<BaseStats> stats = baseStats(m_rom.bytes, dexNumber);
    if (!stats)
        return QString();
    QString text;
    for (int stat = 0; stat < baseStatCount; ++stat) {
        if (stat > 0)
            text += stat == statsOnFirstLine ? QStringLiteral("\n") : QStringLiteral("  ");
        text += QStringLiteral("%1 %2").arg(statWords[stat]).arg((*stats)[stat]);
    }
    return text;
}

// The moves Oak's Pokémon of this species has, "Moves at level 5:" and their
// names (or "none") on the next lines, two a line, and a sentence when none
// of them deals damage; nothing of it when a move's name or power cannot be
// read. Species 0 clears both.
void PokemonCard::showMoves(quint8 species)
{
    const std::optional<MoveSlots> moves = species ? startingMoves(m_rom.bytes, species, starterLevel) : std::nullopt;
    const std::optional<bool> attacks = moves ? canAttack(m_rom.bytes, *moves) : std::nullopt;
    QString names;
    int count = 0;
    bool named = attacks.has_value();
    for (const quint8 move : moves.value_or(MoveSlots{})) {
        if (move == 0)
            continue;
        const std::optional<QString> name = textOf(moveName(m_rom.bytes, move));
        named = named && name && !name->isEmpty();
        if (count > 0)
            names += count % movesOnALine == 0 ? QStringLiteral(",\n") : QStringLiteral(", ");
        names += name.value_or(QString());
        ++count;
    }
    showText(m_moves, named ? QStringLiteral("Moves at level %1:\n%2")
                                  .arg(starterLevel)
                                  .arg(count == 0 ? QStringLiteral("none") : names)
                            : QString());
    showText(m_attack, named && !*attacks
                           ? QStringLiteral("At level %1 it cannot attack:\nnone of its moves deals damage.").arg(starterLevel)
                           : QString());
}

// A line for each evolution ("Evolves into KADABRA at level 16", "... with
// MOON STONE", "... by trade"), or "Does not evolve".
QString PokemonCard::evolutionsOf(quint8 species) const
{
    const std::optional<std::vector<Evolution>> found = evolutions(m_rom.bytes, species);
    if (!found)
        return QString();
    if (found->empty())
        return QStringLiteral("Does not evolve");
    QStringList lines;
    for (const Evolution &evolution : *found) {
        const QString into = QStringLiteral("Evolves into %1").arg(nameOf(evolution.species));
        if (evolution.kind == byLevel) {
            lines << QStringLiteral("%1 at level %2").arg(into).arg(evolution.level);
        } else if (evolution.kind == byItem) {
            const std::optional<QString> item = textOf(itemName(m_rom.bytes, evolution.item));
            lines << QStringLiteral("%1 with %2").arg(into, item && !item->isEmpty() ? *item : QStringLiteral("an item"));
        } else {
            lines << QStringLiteral("%1 by trade").arg(into);
        }
    }
    return lines.join(u'\n');
}
