#include "cli/romcommands.h"

#include "cli/startervalue.h"
#include "game/species.h"
#include "platform/console.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "platform/patchsave.h"
#include "platform/romfile.h"
#include "starters/fieldbyte.h"
#include "starters/romwords.h"
#include "starters/starterdraw.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString starterLine(ValueField field, const QString &text)
{
    return QStringLiteral("%1: %2").arg(qtText(fieldName(field)), text);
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
    for (const std::string &line : shownLines(profile))
        writeLine(ConsoleStream::Output, qtText(line));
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
        raiseError(unexpectedRomText(change.rom, profile) + QStringLiteral(" Give --force to change it all the same."));

    QRandomGenerator chance(change.seed.value_or(QRandomGenerator::global()->generate()));
    drawStarters(texts, drawn, profile, [&chance](std::uint32_t count) { return chance.bounded(count); });

    const Bytes original = rom.bytes();
    const std::array<int, 3> held = placesHeld(original, profile);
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
        if (written && held[i] == 0)
            text = qtText(starterText(*written)) + QStringLiteral(", written nowhere: no place of this ROM holds the starter");
        else if (written)
            text = qtText(starterText(*written)) + (drawn[i] ? QStringLiteral(", drawn at random") : QString());
        else if (kept)
            text = qtText(starterText(*kept)) + QStringLiteral(", kept");
        writeLine(ConsoleStream::Output, starterLine(field, text));
    }
    if (!change.patch.isEmpty())
        writeLine(ConsoleStream::Output,
                  QStringLiteral("Patch: %1 (%2 bytes)").arg(QDir::toNativeSeparators(change.patch)).arg(patchSize));
}
