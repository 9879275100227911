#include "romfixture.h"

#include "patch/startertable.h"
#include "platform/error.h"
#include "patch/romcheck.h"
#include "platform/hexdocument.h"

#include <QFile>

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

QByteArray retailRom(qint64 size)
{
    return patched(romImage(size), 0xB0, 0xB1, 0x99);
}

QByteArray patched(QByteArray original, quint8 first, quint8 second, quint8 third)
{
    const quint8 bytes[] = {first, second, third};
    for (const PatchEntry &entry : starterPatchTable)
        original[entry.offset] = char(bytes[static_cast<int>(entry.field)]);
    return original;
}

bool patchRomFile(const QString &path, const FieldTexts &texts, QString *why)
{
    HexDocument rom;
    if (!rom.loadFromFile(path, romSizeLimit())) {
        *why = rom.errorString();
        return false;
    }
    try {
        for (int stage = 1; stage <= stageCount; ++stage)
            performStage(stage, rom, texts);
    } catch (const Error &error) {
        *why = error.message();
        return false;
    }
    if (!rom.saveToFile(path)) {
        *why = rom.errorString();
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
