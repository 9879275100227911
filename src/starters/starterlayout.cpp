/*
 * Builds a StarterLayout from the constant tables of offsets, filtering the starter places by game
 * and keeping their table order.
 */
#include "starters/starterlayout.h"

bool writtenIn(GameVersion version, const PatchEntry &entry)
{
    // At 0x04399, Red takes the First entry, Blue the Second, and Unknown neither.
    return entry.games == Games::RedAndBlue || (entry.games == Games::RedOnly && version == GameVersion::Red)
        || (entry.games == Games::BlueOnly && version == GameVersion::Blue);
}

StarterLayout releasedLayout(GameVersion version)
{
    StarterLayout layout;
    for (const PatchEntry &entry : starterPatchTable) {
        if (writtenIn(version, entry))
            layout.places.push_back({entry.stage, entry.offset, entry.field, entry.use});
    }
    // From here on nothing depends on the version, so Unknown gets these too.
    layout.questions = OakQuestionsPlace{oakQuestionsOffset, oakQuestionsEnd, oakQuestionPointers};
    layout.dex = StarterDexPlace{starterDexPredefEntry, starterDexRoutineOffset, starterDexSpaceOffset};
    layout.evolvedStarters.assign(evolvedStarterTable.begin(), evolvedStarterTable.end());
    return layout;
}
