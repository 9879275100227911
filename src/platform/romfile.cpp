/*
 * Turns HexDocument's failed loads and saves into raised Errors carrying its errorString(), and
 * profiles each ROM once loaded.
 */
#include "platform/romfile.h"

#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "starters/romwords.h"

#include <QDir>

SizeLimit romSizeLimit()
{
    return {maxRomSize, qtText(romTooLargeText)};
}

RomProfile loadRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.loadFromFile(fileName, romSizeLimit()))
        raiseError(rom.errorString());
    // Reached only after a successful load; a failed one leaves the previous ROM's bytes in the
    // copy.
    return profileOf(rom.bytes());
}

QString unexpectedRomText(const QString &fileName, const RomProfile &profile)
{
    // Shows the path with the platform's separators, backslashes on Windows.
    return qtText(unexpectedRomWarning(coreText(QDir::toNativeSeparators(fileName)), profile.missing));
}

void saveRom(HexDocument &rom, const QString &fileName)
{
    if (!rom.saveToFile(fileName))
        raiseError(rom.errorString());
}
