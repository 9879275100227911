#include "platform/romfile.h"

#include "platform/error.h"
#include "platform/hexdocument.h"

#include <QDir>

SizeLimit romSizeLimit()
{
    return {maxRomSize, QStringLiteral("The file is too large to be a Game Boy ROM (more than 8 MiB)")};
}

RomProfile loadRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.loadFromFile(fileName, romSizeLimit()))
        raiseError(rom.errorString());
    return profileOf(rom.bytes());
}

QString unexpectedRomText(const QString &fileName)
{
    return QStringLiteral("\"%1\" does not look like an English Pok\u00e9mon Red or Blue ROM. "
                          "Changing it may break the game.")
        .arg(QDir::toNativeSeparators(fileName));
}

void saveRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.saveToFile(fileName))
        raiseError(rom.errorString());
}
