/*
 * Runs the stages on a copy, so that rom still holds the original bytes when a patch is made.
 */
#include "web/pagechange.h"

#include "bytes/workingcopy.h"
#include "patchfile/patchformat.h"

Bytes downloadOf(ByteView rom, const RomProfile &profile, const FieldTexts &texts, Download download, Bytes &changed)
{
    WorkingCopy copy(Bytes(rom.begin(), rom.end()));
    performStages(copy, profile, texts);
    changed = copy.bytes();
    switch (download) {
    case Download::Rom:
        return changed;
    case Download::BpsPatch:
        return makePatch(PatchFormat::Bps, rom, changed);
    case Download::IpsPatch:
        return makePatch(PatchFormat::Ips, rom, changed);
    }
    // A number cast to Download that is no enumerator, such as 3, gives the changed ROM.
    return changed;
}
