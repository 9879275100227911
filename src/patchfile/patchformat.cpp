/*
 * Passes the two images to the patch writer of the chosen format.
 */
#include "patchfile/patchformat.h"

#include "patchfile/bpspatch.h"
#include "patchfile/ipspatch.h"

Bytes makePatch(PatchFormat format, ByteView original, ByteView changed)
{
    return format == PatchFormat::Ips ? ipsPatch(original, changed) : bpsPatch(original, changed);
}
