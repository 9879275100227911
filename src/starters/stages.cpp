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

// Oak's questions name the species the balls now give, where the questions
// are as the games or this program leave them, or in a build's own words
// that name the species the balls gave.
void rewriteOakQuestions(WorkingCopy &rom, const RomProfile &profile)
{
    const std::optional<OakQuestionsPlace> &place = profile.layout.questions;
    if (!place)
        return;
    const Starters given = startersGiven(rom.bytes(), profile.layout);
    std::optional<OakQuestions> questions;
    if (place->ownWords)
        questions = rewordOakQuestions(rom.bytes(), *place, *profile.starters, given);
    else if (oakQuestionsInPlace(rom.bytes(), *place, *profile.starters))
        questions = layOutOakQuestions(rom.bytes(), *place, given);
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
    if (!place)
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
    if (!rivalPartiesInPlace(rom.bytes(), places, *profile.starters))
        return;
    const std::vector<std::uint8_t> species
        = evolvedStarters(rom.bytes(), places, startersGiven(rom.bytes(), profile.layout));
    for (std::size_t i = 0; i < places.size(); ++i)
        writeByte(rom, places[i].offset, species[i]);
}

void updateGlobalChecksum(WorkingCopy &rom)
{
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

namespace {

// The field whose starter the byte at a place holds, the place's own first
// where two starters are the same species; nothing when it holds none.
std::optional<ValueField> fieldHeldAt(ByteView rom, const StarterPlace &place, const Starters &starters)
{
    if (place.offset < 0 || place.offset >= sizeOf(rom))
        return place.field; // selecting it raises the error
    const std::uint8_t byte = rom[std::size_t(place.offset)];
    if (starters[static_cast<std::size_t>(place.field)] == byte)
        return place.field;
    const auto held = std::find(starters.begin(), starters.end(), byte);
    if (held == starters.end())
        return std::nullopt;
    return ValueField(held - starters.begin());
}

} // namespace

std::array<int, 3> placesHeld(ByteView rom, const RomProfile &profile)
{
    std::array<int, 3> held{};
    const Starters starters = profile.placesHold();
    for (const StarterPlace &place : profile.layout.places) {
        if (place.offset < sizeOf(rom)) {
            if (const std::optional<ValueField> field = fieldHeldAt(rom, place, starters))
                ++held[static_cast<std::size_t>(*field)];
        }
    }
    return held;
}

void performStage(int stage, WorkingCopy &rom, const RomProfile &profile,
                  const std::function<void(ValueField)> &writeField)
{
    const Starters held = profile.placesHold();
    for (const StarterPlace &place : profile.layout.places) {
        if (place.stage != stage)
            continue;
        const std::optional<ValueField> field = fieldHeldAt(rom.bytes(), place, held);
        if (!field)
            continue;
        rom.setSelStart(place.offset);
        rom.setSelEnd(place.offset);
        writeField(*field);
    }
    if (profile.johto)
        return performJohtoStage(stage, rom, *profile.johto);
    // The rest follows the balls, where the balls now give other species
    // than they did.
    if (!profile.changesBeyondPlaces() || startersGiven(rom.bytes(), profile.layout) == *profile.starters)
        return;
    if (stage == oakQuestionsStage)
        rewriteOakQuestions(rom, profile);
    if (stage == starterDexStage)
        rewriteStarterDex(rom, profile);
    if (stage == pictureRepairStage)
        repairPictures(rom, profile);
    if (stage == evolvedStartersStage)
        evolveRivalStarters(rom, profile);
    if (stage == stageCount)
        updateGlobalChecksum(rom);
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
