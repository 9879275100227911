#include "ui/pokemoncard.h"

#include "game/gamecharacters.h"
#include "game/species.h"
#include "game/speciesfacts.h"
#include "ui/picturebox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A name in the game's characters as text, when it reads as one.
std::optional<QString> textOf(const std::optional<QByteArray> &characters)
{
    return characters ? gameCharactersText(*characters) : std::nullopt;
}

} // namespace

PokemonCard::PokemonCard(const OpenRom &rom, QWidget *parent)
    : QWidget(parent)
    , m_rom(rom)
    , m_picture(new PictureBox(this))
    , m_name(new QLabel(this))
    , m_number(new QLabel(this))
    , m_types(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_name);
    layout->addWidget(m_number);
    layout->addWidget(m_types);
    layout->addStretch();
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
        return;
    }
    const std::optional<FrontPicture> &picture = pictureOf(*species);
    m_picture->setPicture(picture);
    m_picture->setAccessibleName(QStringLiteral("Picture of %1").arg(listed->name));
    if (picture)
        m_picture->setAccessibleDescription(QString());
    else if (m_rom.recognised)
        m_picture->setAccessibleDescription(QStringLiteral("The ROM's picture cannot be read"));
    else
        m_picture->setAccessibleDescription(QStringLiteral("Not shown: the ROM is not English Red or Blue"));

    m_name->setText(nameOf(*species));
    const int dex = m_rom.recognised ? pokedexNumber(m_rom.bytes, *species) : 0;
    m_number->setText(dex > 0 ? QStringLiteral("No. %1").arg(dex, 3, 10, QLatin1Char('0')) : QString());
    m_types->setText(dex > 0 ? typesOf(dex) : QString());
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
    return name && !name->isEmpty() ? *name : speciesAt(species)->name;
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
