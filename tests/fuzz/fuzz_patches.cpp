// Makes a changed copy of a file from random edits, writes an IPS and a BPS
// patch from the file to the copy, and applies each with the tests' own
// applier: the patch must make the copy exactly. IPS may refuse only a copy
// shorter than the file, and a BPS patch must be refused for a file that
// differs from the one it was made from. (The offsets that need files of
// megabytes, "EOF" and 16 MiB, are rows of the tests instead: here each run
// would take seconds.)

#include "patchfile/bpspatch.h"
#include "patchfile/ipspatch.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "fuzzinput.h"
#include "patchapplier.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

void checkIps(const QByteArray &source, const QByteArray &target)
{
    std::optional<QByteArray> patch;
    try {
        patch = qtBytes(ipsPatch(byteView(source), byteView(target))).toByteArray();
    } catch (const Error &) {
        check(target.size() < source.size());
        return;
    }
    QString why;
    const std::optional<QByteArray> applied = applyIpsPatch(source, *patch, &why);
    check(applied && *applied == target);
}

void checkBps(QByteArray source, const QByteArray &target)
{
    const QByteArray patch = qtBytes(bpsPatch(byteView(source), byteView(target))).toByteArray();
    QString why;
    const std::optional<QByteArray> applied = applyBpsPatch(source, patch, &why);
    check(applied && *applied == target);
    if (!source.isEmpty()) {
        source[source.size() / 2] = char(~source[source.size() / 2]);
        check(!applyBpsPatch(source, patch, &why));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const int sizeChange = input.byte() % 3;
    const qsizetype fileSize = input.word() % 2048;
    const int seed = input.byte();

    QByteArray source(fileSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < fileSize; ++i)
        source[i] = char((i * 31 + seed * 17) ^ (i >> 3));
    QByteArray target = source;

    // The copy grows or shrinks by up to 255 bytes, then takes the edits.
    const int resize = input.byte();
    if (sizeChange == 1)
        for (int i = 0; i < resize; ++i)
            target.append(char(seed + i / 4));
    else if (sizeChange == 2)
        target.chop(std::min<qsizetype>(resize, target.size()));

    while (!input.atEnd() && !target.isEmpty()) {
        const qsizetype start = input.word() % target.size();
        const int kind = input.byte();
        const char value = char(input.byte());
        const qsizetype count = std::min<qsizetype>((kind & 0x3F) + 1, target.size() - start);
        for (qsizetype i = start; i < start + count; ++i) {
            switch (kind >> 6) {
            case 0: // changed bytes, each its own
                target[i] = char(value + i);
                break;
            case 1: // a run
                target[i] = value;
                break;
            case 2: // as in the file again, where the file reaches
                if (i < source.size())
                    target[i] = source[i];
                break;
            default: // one byte changed every few, leaving gaps of equal bytes
                if (i % ((value & 7) + 2) == 0)
                    target[i] = char(~target[i]);
                break;
            }
        }
    }

    checkIps(source, target);
    checkBps(source, target);
    return 0;
}
