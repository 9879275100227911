#include "romfixture.h"

#include "patch/romcheck.h"
#include "patch/romfile.h"
#include "patch/startertable.h"
#include "platform/error.h"
#include "platform/hexdocument.h"

#include <QFile>

namespace {

void setGlobalChecksum(QByteArray &rom)
{
    const quint16 checksum = globalChecksum(rom);
    rom[globalChecksumOffset] = char(checksum >> 8);
    rom[globalChecksumOffset + 1] = char(checksum);
}

// The three bytes written at every place of the given game's starters.
QByteArray withStarters(QByteArray rom, GameVersion version, const quint8 (&bytes)[3])
{
    for (const PatchEntry &entry : starterPatchTable) {
        if (writtenIn(version, entry) && entry.offset < rom.size())
            rom[entry.offset] = char(bytes[static_cast<int>(entry.field)]);
    }
    return rom;
}

} // namespace

QByteArray romImage(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 0x2468ACE1u;
    for (char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

QByteArray withTitle(QByteArray rom, const QByteArray &title)
{
    rom.replace(titleOffset, titleLength, title.leftJustified(titleLength, '\0', true));
    return rom;
}

QByteArray retailRom(GameVersion version, qint64 size)
{
    const char *const titles[] = {"", "POKEMON RED", "POKEMON BLUE"};
    QByteArray rom = withTitle(romImage(size), titles[static_cast<int>(version)]);
    rom = withStarters(rom, version == GameVersion::Unknown ? GameVersion::Red : version, {0xB0, 0xB1, 0x99});
    for (const PictureByte &byte : overwrittenPictureBytes)
        rom[byte.offset] = char(byte.retail);
    setGlobalChecksum(rom);
    return rom;
}

QByteArray patched(QByteArray original, quint8 first, quint8 second, quint8 third)
{
    const RomProfile profile = profileOf(original);
    QByteArray rom = withStarters(original, profile.version, {first, second, third});
    if (profile.version != GameVersion::Unknown)
        setGlobalChecksum(rom);
    return rom;
}

bool patchRomFile(const QString &path, const FieldTexts &texts, QString *why)
{
    try {
        HexDocument rom;
        const RomProfile profile = loadRom(rom, path);
        performStages(rom, profile, texts);
        saveRom(rom, path);
    } catch (const Error &error) {
        *why = error.message();
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
