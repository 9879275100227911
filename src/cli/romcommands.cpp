#include "cli/romcommands.h"

#include "cli/startervalue.h"
#include "patch/fieldbyte.h"
#include "patch/patchfile.h"
#include "patch/romfile.h"
#include "patch/species.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/hexdocument.h"

#include <QDir>
#include <QFileInfo>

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
    return QStringLiteral("%1 %2").arg(indexText(index), speciesWords(index));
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
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = starterFieldText(change.values[i]);

    HexDocument rom;
    const RomProfile profile = loadRom(rom, change.rom);
    const QString output = change.output.isEmpty() ? change.rom : change.output;
    if (!change.output.isEmpty() && isSameFile(change.output, change.rom))
        throw Error(QStringLiteral("\"%1\" is the ROM itself; leave out --output to change the ROM in place")
                        .arg(change.output));
    if (!change.patch.isEmpty() && isSameFile(change.patch, change.rom))
        throw Error(QStringLiteral("\"%1\" is the ROM itself; give the patch a file of its own").arg(change.patch));
    if (!profile.recognised() && !change.force)
        throw Error(unexpectedRomText(change.rom) + QStringLiteral(" Give --force to change it all the same."));

    const QByteArray original = rom.bytes();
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
            text = starterText(*written);
        else if (kept)
            text = starterText(*kept) + QStringLiteral(", kept");
        writeLine(ConsoleStream::Output, QStringLiteral("%1: %2").arg(fieldNames[i], text));
    }
    if (!change.patch.isEmpty())
        writeLine(ConsoleStream::Output,
                  QStringLiteral("Patch: %1 (%2 bytes)").arg(QDir::toNativeSeparators(change.patch)).arg(patchSize));
}
