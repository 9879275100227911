#include "cli/romcommands.h"

#include "cli/randomdraw.h"
#include "cli/startervalue.h"
#include "game/species.h"
#include "platform/console.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "platform/patchsave.h"
#include "platform/romfile.h"
#include "starters/fieldbyte.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString fieldNames[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};

QString gameText(const RomProfile &profile)
{
    if (!profile.recognised())
        return QStringLiteral("not English Red or Blue");
    switch (profile.version) {
    case GameVersion::Red:
        return QStringLiteral("English Pok\u00e9mon Red");
    case GameVersion::Blue:
        return QStringLiteral("English Pok\u00e9mon Blue");
    case GameVersion::Unknown:
        break;
    }
    return QStringLiteral("English Pok\u00e9mon Red or Blue, but the title names neither");
}

QString starterText(quint8 index)
{
    return qtText(indexText(index) + " " + speciesWords(index));
}

// Gives each starter to be drawn the text of a Pokémon drawn by chance,
// other than those that the rest are set to or keep.
void drawStarters(FieldTexts &texts, const std::array<bool, 3> &drawn, const RomProfile &profile, quint32 seed)
{
    QSet<quint8> staying;
    int draws = 0;
    for (const ValueField field : valueFields) {
        const auto i = static_cast<std::size_t>(field);
        if (drawn[i]) {
            ++draws;
            continue;
        }
        std::optional<quint8> species = fieldByte(texts[i]);
        if (!species)
            species = profile.keptStarter(field);
        if (species)
            staying.insert(*species);
    }
    const QList<quint8> species = drawPokemon(draws, staying, seed);
    qsizetype next = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (drawn[i])
            texts[i] = indexText(species[next++]);
    }
}

bool isSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

void showRom(const QString &fileName)
{
    HexDocument rom;
    const RomProfile profile = loadRom(rom, fileName);
    writeLine(ConsoleStream::Output, gameText(profile));
    if (!profile.starters) {
        writeLine(ConsoleStream::Output, QStringLiteral("Starters: unknown"));
        return;
    }
    for (const ValueField field : valueFields) {
        const auto i = static_cast<std::size_t>(field);
        writeLine(ConsoleStream::Output, QStringLiteral("%1: %2").arg(fieldNames[i], starterText((*profile.starters)[i])));
    }
}

void changeStarters(const StarterChange &change)
{
    FieldTexts texts;
    std::array<bool, 3> drawn{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        drawn[i] = isRandomStarter(change.values[i]);
        if (!drawn[i])
            texts[i] = starterFieldText(change.values[i]);
    }

    HexDocument rom;
    const RomProfile profile = loadRom(rom, change.rom);
    const QString output = change.output.isEmpty() ? change.rom : change.output;
    if (!change.output.isEmpty() && isSameFile(change.output, change.rom))
        raiseError(QStringLiteral("\"%1\" is the ROM itself; leave out --output to change the ROM in place")
                       .arg(change.output));
    if (!change.patch.isEmpty() && isSameFile(change.patch, change.rom))
        raiseError(QStringLiteral("\"%1\" is the ROM itself; give the patch a file of its own").arg(change.patch));
    if (!profile.recognised() && !change.force)
        raiseError(unexpectedRomText(change.rom) + QStringLiteral(" Give --force to change it all the same."));

    drawStarters(texts, drawn, profile, change.seed.value_or(QRandomGenerator::global()->generate()));

    const Bytes original = rom.bytes();
    performStages(rom, profile, texts);
    qint64 patchSize = 0;
    if (change.patch.isEmpty())
        saveRom(rom, output);
    else
        patchSize = savePatch(original, rom.bytes(), change.patch);

    for (const ValueField field : valueFields) {
        const auto i = static_cast<std::size_t>(field);
        const std::optional<quint8> written = fieldByte(texts[i]);
        const std::optional<quint8> kept = profile.keptStarter(field);
        QString text = QStringLiteral("left as it is");
        if (written)
            text = starterText(*written) + (drawn[i] ? QStringLiteral(", drawn at random") : QString());
        else if (kept)
            text = starterText(*kept) + QStringLiteral(", kept");
        writeLine(ConsoleStream::Output, QStringLiteral("%1: %2").arg(fieldNames[i], text));
    }
    if (!change.patch.isEmpty())
        writeLine(ConsoleStream::Output,
                  QStringLiteral("Patch: %1 (%2 bytes)").arg(QDir::toNativeSeparators(change.patch)).arg(patchSize));
}
