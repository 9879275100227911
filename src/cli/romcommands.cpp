/*
 * Carries out the two commands: showRom loads a ROM and prints its lines, and changeStarters loads
 * one, changes it and reports each starter. A change first turns the given values into field
 * texts, refuses what it cannot accept, and fills in the random starters. The stages then work on
 * the loaded document, and only after them is a ROM or a patch saved. The profile from loadRom
 * decides throughout whether the Johto functions or the others are used.
 */
#include "cli/romcommands.h"

#include "bytes/hextext.h"
#include "cli/startervalue.h"
#include "game/species.h"
#include "platform/console.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "platform/patchsave.h"
#include "platform/romfile.h"
#include "johto/johtochange.h"
#include "johto/johtogame.h"
#include "starters/fieldbyte.h"
#include "starters/johtoprofile.h"
#include "starters/romwords.h"
#include "starters/starterdraw.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString starterLine(ValueField field, const QString &text)
{
    return QStringLiteral("%1: %2").arg(qtText(fieldName(field)), text);
}

// Compares canonical paths, so "red.gb", "./red.gb" and a symbolic link to it count as one file. A
// file that does not exist has an empty canonical path; without the isEmpty() test two missing
// files would count as the same.
bool isSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The field text of a starter given for a Gold, Silver or Crystal ROM: a
// species number in hex, or a name as the ROM's own table has it. A
// number that is no Pokémon of the game, or Unown on Crystal, is refused.
std::string johtoFieldText(const HexDocument &rom, const JohtoLayout &layout, const QString &value)
{
    std::string text = coreText(value);
    // Text that fits the hex field is never looked up as a Pokédex number: "25" stays the species
    // number 0x25, while "251", with three digits, goes to the search.
    if (!isByteFieldText(text)) {
        const std::vector<std::uint8_t> species = johtoSpeciesMatching(rom.bytes(), layout, text);
        if (species.empty())
            raiseError(QStringLiteral("\"%1\" is neither a species number (up to two hex digits) nor the name or "
                                      "Pok\u00e9dex number of a Pok\u00e9mon of %2").arg(value, qtText(layout.game)));
        // Several matches are refused with their names listed, so that the user chooses and not
        // the order of the table.
        if (species.size() > 1) {
            QStringList names;
            for (const std::uint8_t match : species)
                names << qtText(johtoSpeciesText(rom.bytes(), layout, match));
            raiseError(QStringLiteral("\"%1\" matches more than one Pok\u00e9mon: %2").arg(value, names.join(QStringLiteral(", "))));
        }
        text = indexText(species.front());
    }
    // Checks a typed number and a species found by name alike. Text for which fieldByte gives no
    // number passes through unchecked.
    if (const std::optional<std::uint8_t> species = fieldByte(text)) {
        if (const std::optional<std::string> refused = refusedJohtoStarter(layout, *species))
            raiseError(qtText(*refused));
    }
    return text;
}

// A starter as the output names it.
QString speciesText(const HexDocument &rom, const RomProfile &profile, std::uint8_t species)
{
    if (profile.johto)
        return qtText(johtoSpeciesText(rom.bytes(), *profile.johto, species));
    return qtText(starterText(species));
}

} // namespace

void showRom(const QString &fileName)
{
    HexDocument rom;
    const RomProfile profile = loadRom(rom, fileName);
    const std::vector<std::string> lines = profile.johto ? johtoShownLines(rom.bytes(), *profile.johto) : shownLines(profile);
    for (const std::string &line : lines)
        writeLine(ConsoleStream::Output, qtText(line));
}

void changeStarters(const StarterChange &change)
{
    HexDocument rom;
    const RomProfile profile = loadRom(rom, change.rom);
    FieldTexts texts;
    // Remembers which starters were random, because once drawn their texts look like any others
    // and the report still has to tell them apart.
    std::array<bool, 3> drawn{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        drawn[i] = isRandomStarter(change.values[i]);
        if (!drawn[i])
            texts[i] = profile.johto ? johtoFieldText(rom, *profile.johto, change.values[i])
                                     : starterFieldText(change.values[i]);
    }

    // Used only when no patch is asked for; with a patch the ROM file is not saved at all.
    const QString output = change.output.isEmpty() ? change.rom : change.output;
    if (!change.output.isEmpty() && isSameFile(change.output, change.rom))
        raiseError(QStringLiteral("\"%1\" is the ROM itself; leave out --output to change the ROM in place")
                       .arg(change.output));
    if (!change.patch.isEmpty() && isSameFile(change.patch, change.rom))
        raiseError(QStringLiteral("\"%1\" is the ROM itself; give the patch a file of its own").arg(change.patch));
    if (!profile.recognised() && !change.force)
        raiseError(unexpectedRomText(change.rom, profile) + QStringLiteral(" Give --force to change it all the same."));

    // One generator serves the whole draw, captured by reference so that each call moves it on.
    // bounded(count) gives a number from 0 to count - 1.
    QRandomGenerator chance(change.seed.value_or(QRandomGenerator::global()->generate()));
    drawStarters(texts, drawn, profile, [&chance](std::uint32_t count) { return chance.bounded(count); });

    // A copy, not a reference: the stages change the document's bytes, and savePatch needs both
    // states to compare.
    const Bytes original = rom.bytes();
    // Counted on the bytes before the change, to tell in the report whether a starter had any
    // place to be written to.
    const std::array<int, 3> held = placesHeld(original, profile);
    performStages(rom, profile, texts);
    qint64 patchSize = 0;
    if (change.patch.isEmpty())
        saveRom(rom, output);
    else
        patchSize = savePatch(original, rom.bytes(), change.patch);

    for (const ValueField field : valueFields) {
        // The field's value serves as index into texts, held and drawn, so the values of
        // valueFields must stay 0 to 2 in the order of the arguments.
        const auto i = static_cast<std::size_t>(field);
        const std::optional<quint8> written = fieldByte(texts[i]);
        const std::optional<quint8> kept = profile.keptStarter(field);
        // The cases run from the most particular to the least. A starter with no place in the ROM
        // is reported so even if it was drawn, and a kept starter is named only when nothing was
        // given for its field.
        QString text = QStringLiteral("left as it is");
        if (written && held[i] == 0)
            text = speciesText(rom, profile, *written) + QStringLiteral(", written nowhere: no place of this ROM holds the starter");
        else if (written)
            text = speciesText(rom, profile, *written) + (drawn[i] ? QStringLiteral(", drawn at random") : QString());
        else if (kept)
            text = speciesText(rom, profile, *kept) + QStringLiteral(", kept");
        writeLine(ConsoleStream::Output, starterLine(field, text));
    }
    if (!change.patch.isEmpty())
        writeLine(ConsoleStream::Output,
                  QStringLiteral("Patch: %1 (%2 bytes)").arg(QDir::toNativeSeparators(change.patch)).arg(patchSize));
}
