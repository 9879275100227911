/*
 * Loads, changes and saves the working copy in a HexDocument, throwing its error text when a load
 * or save returns false. loadRom() comes first, as performStages() needs the profile it returns.
 */
#include "starters/romfile.h"

#include "platform/error.h"
#include "platform/hexdocument.h"

#include <QDir>

RomProfile loadRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.loadFromFile(fileName, romSizeLimit()))
        throw Error(rom.errorString());
    return profileOf(rom.bytes());
}

QString unexpectedRomText(const QString &fileName)
{
    return QStringLiteral("\"%1\" does not look like an English Pok\u00e9mon Red or Blue ROM. "
                          "Changing it may break the game.")
        .arg(QDir::toNativeSeparators(fileName));
}

void performStages(HexDocument &rom, const RomProfile &profile, const FieldTexts &fieldTexts)
{
    // Each stage gets the same profile, which is not read again after an earlier stage has
    // written.
    for (int stage = 1; stage <= stageCount; ++stage)
        performStage(stage, rom, profile, fieldTexts);
}

void saveRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.saveToFile(fileName))
        throw Error(rom.errorString());
}
