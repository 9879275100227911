/*
 * Applies the starter patch to a working copy, one stage at a time. performStage() selects the
 * byte of each table entry that fits the stage and game, and a callback writes the field into that
 * selection; the overload with fixed texts uses writeFieldText() for this. The last stage also
 * renews the checksum, so it has to run after the others.
 */
#include "patch/starterpatch.h"

#include "patch/fieldbyte.h"
#include "platform/hexdocument.h"

#include <algorithm>

namespace {

void writeByte(HexDocument &rom, qint64 offset, quint8 value)
{
    rom.setSelStart(offset);
    rom.setSelEnd(offset);
    rom.replaceSelection(value);
}

// A ROM changed with the older table holds its starters at the picture bytes,
// each where that table put it. Only then are the pictures given back their
// own bytes.
void repairPictures(HexDocument &rom, const RomProfile &profile)
{
    // Every listed byte must match, or no picture is touched. The size test comes first so that no
    // offset past the end is read.
    const bool overwritten = profile.recognised()
        && std::all_of(overwrittenPictureBytes.begin(), overwrittenPictureBytes.end(), [&](const PictureByte &byte) {
               return byte.offset < rom.size() && quint8(rom.bytes()[byte.offset]) == profile.keptStarter(byte.field);
           });
    if (!overwritten)
        return;
    for (const PictureByte &byte : overwrittenPictureBytes)
        writeByte(rom, byte.offset, byte.retail);
}

void updateGlobalChecksum(HexDocument &rom, const RomProfile &profile)
{
    if (profile.version == GameVersion::Unknown)
        return;
    // The sum is taken once, before either byte is written, and stored high byte first: 0x1234
    // becomes 0x12, 0x34.
    const quint16 checksum = globalChecksum(rom.bytes());
    writeByte(rom, globalChecksumOffset, quint8(checksum >> 8));
    writeByte(rom, globalChecksumOffset + 1, quint8(checksum));
}

} // namespace

bool writtenIn(GameVersion version, const PatchEntry &entry)
{
    switch (entry.games) {
    case Games::RedAndBlue:
        return true;
    case Games::RedOnly:
        return version == GameVersion::Red;
    case Games::BlueOnly:
        return version == GameVersion::Blue;
    }
    // Reached only if entry.games holds none of the three values above, which must not happen.
    Q_UNREACHABLE();
}

void writeFieldText(HexDocument &rom, QStringView text, std::optional<quint8> kept)
{
    std::optional<quint8> value = fieldByte(text);
    // The text wins over the kept starter; with neither, the selected byte stays as it is.
    if (!value)
        value = kept;
    if (value)
        rom.replaceSelection(*value);
}

void performStage(int stage, HexDocument &rom, const RomProfile &profile,
                  const std::function<void(ValueField)> &writeField)
{
    for (const PatchEntry &entry : starterPatchTable) {
        // With an unknown version, only entries meant for both games are written.
        if (entry.stage != stage || !writtenIn(profile.version, entry))
            continue;
        rom.setSelStart(entry.offset);
        rom.setSelEnd(entry.offset);
        writeField(entry.field);
    }
    if (stage == pictureRepairStage)
        repairPictures(rom, profile);
    // This comes last because the checksum must cover the bytes this stage has just written.
    if (stage == stageCount)
        updateGlobalChecksum(rom, profile);
}

void performStage(int stage, HexDocument &rom, const RomProfile &profile, const FieldTexts &fieldTexts)
{
    performStage(stage, rom, profile, [&](ValueField field) {
        // The enumerators count from 0, so First picks fieldTexts[0].
        writeFieldText(rom, fieldTexts[static_cast<std::size_t>(field)], profile.keptStarter(field));
    });
}
