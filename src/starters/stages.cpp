#include "starters/stages.h"

#include "johto/johtochange.h"
#include "starters/fieldbyte.h"
#include "starters/oakquestions.h"
#include "starters/picturerepair.h"
#include "starters/rivalparties.h"
#include "starters/starterdex.h"

#include <algorithm>

namespace {

// A ROM changed with the older table holds its starters at the picture bytes,
// each where that table put it. Only then are the pictures given back their
// own bytes.
void repairPictures(WorkingCopy &rom, const RomProfile &profile)
{
    if (!profile.recognised() || !picturesOverwritten(rom.bytes(), *profile.starters))
        return;
    for (const PictureByte &byte : overwrittenPictureBytes)
        writeByte(rom, byte.offset, byte.retail);
}

void writeBytes(WorkingCopy &rom, std::int64_t offset, ByteView bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        writeByte(rom, offset + std::int64_t(i), bytes[i]);
}

// The species each Poké Ball of Oak's lab gives, as the ROM holds it now.
Starters startersGiven(ByteView rom, const StarterLayout &layout)
{
    Starters starters{};
    for (const StarterPlace &place : layout.places) {
        if (place.use == StarterUse::Given)
            starters[static_cast<std::size_t>(place.field)] = rom[std::size_t(place.offset)];
    }
    return starters;
}

// Oak's questions name the species the balls now give, on a Red or Blue ROM
// whose questions are as the games or this program leave them.
void rewriteOakQuestions(WorkingCopy &rom, const RomProfile &profile)
{
    const std::optional<OakQuestionsPlace> &place = profile.layout.questions;
    if (profile.version == GameVersion::Unknown || !place
        || !oakQuestionsInPlace(rom.bytes(), *place, *profile.starters))
        return;
    const std::optional<OakQuestions> questions
        = layOutOakQuestions(rom.bytes(), *place, startersGiven(rom.bytes(), profile.layout));
    if (!questions)
        return;
    writeBytes(rom, place->block, questions->block);
    for (std::size_t i = 0; i < place->commands.size(); ++i) {
        const std::uint16_t address = questions->addresses[i];
        writeByte(rom, place->commands[i] + 1, std::uint8_t(address));
        writeByte(rom, place->commands[i] + 2, std::uint8_t(address >> 8));
    }
}

// Oak's lab shows the whole Pokédex page of the species each ball now gives,
// on a Red or Blue ROM whose own routine for the page has the game's shape
// and whose predef entry and free space are as the games and this program
// leave them.
void rewriteStarterDex(WorkingCopy &rom, const RomProfile &profile)
{
    const std::optional<StarterDexPlace> &place = profile.layout.dex;
    if (profile.version == GameVersion::Unknown || !place)
        return;
    const std::optional<GameStarterDex> game = gameStarterDex(rom.bytes(), *place);
    if (!game || !starterDexInPlace(rom.bytes(), *place, *game))
        return;
    const StarterDex dex = layOutStarterDex(rom.bytes(), *place, *game, startersGiven(rom.bytes(), profile.layout));
    writeBytes(rom, place->predefEntry, dex.predefEntry);
    writeBytes(rom, place->space, dex.space);
}

// The rival's later parties carry the starter he took, evolved as often as
// the game evolved his old one there, on a Red or Blue ROM whose parties are
// as the games or this program leave them.
void evolveRivalStarters(WorkingCopy &rom, const RomProfile &profile)
{
    const std::vector<EvolvedStarterEntry> &places = profile.layout.evolvedStarters;
    if (profile.version == GameVersion::Unknown || !rivalPartiesInPlace(rom.bytes(), places, *profile.starters))
        return;
    const std::vector<std::uint8_t> species
        = evolvedStarters(rom.bytes(), places, startersGiven(rom.bytes(), profile.layout));
    for (std::size_t i = 0; i < places.size(); ++i)
        writeByte(rom, places[i].offset, species[i]);
}

void updateGlobalChecksum(WorkingCopy &rom, const RomProfile &profile)
{
    if (profile.version == GameVersion::Unknown)
        return;
    const std::uint16_t checksum = globalChecksum(rom.bytes());
    writeByte(rom, globalChecksumOffset, std::uint8_t(checksum >> 8));
    writeByte(rom, globalChecksumOffset + 1, std::uint8_t(checksum));
}

} // namespace

void writeFieldText(WorkingCopy &rom, std::string_view text, std::optional<std::uint8_t> kept)
{
    std::optional<std::uint8_t> value = fieldByte(text);
    if (!value)
        value = kept;
    if (value)
        rom.replaceSelection(*value);
}

void performStage(int stage, WorkingCopy &rom, const RomProfile &profile,
                  const std::function<void(ValueField)> &writeField)
{
    for (const StarterPlace &place : profile.layout.places) {
        if (place.stage != stage)
            continue;
        rom.setSelStart(place.offset);
        rom.setSelEnd(place.offset);
        writeField(place.field);
    }
    if (profile.johto)
        return performJohtoStage(stage, rom, *profile.johto);
    if (stage == oakQuestionsStage)
        rewriteOakQuestions(rom, profile);
    if (stage == starterDexStage)
        rewriteStarterDex(rom, profile);
    if (stage == pictureRepairStage)
        repairPictures(rom, profile);
    if (stage == evolvedStartersStage)
        evolveRivalStarters(rom, profile);
    if (stage == stageCount)
        updateGlobalChecksum(rom, profile);
}

void performStage(int stage, WorkingCopy &rom, const RomProfile &profile, const FieldTexts &fieldTexts)
{
    performStage(stage, rom, profile, [&](ValueField field) {
        writeFieldText(rom, fieldTexts[static_cast<std::size_t>(field)], profile.keptStarter(field));
    });
}

void performStages(WorkingCopy &rom, const RomProfile &profile, const FieldTexts &fieldTexts)
{
    for (int stage = 1; stage <= stageCount; ++stage)
        performStage(stage, rom, profile, fieldTexts);
}
