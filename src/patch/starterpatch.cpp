#include "patch/starterpatch.h"

#include "patch/fieldbyte.h"
#include "platform/hexdocument.h"

void writeFieldText(HexDocument &rom, QStringView text)
{
    if (const std::optional<quint8> value = fieldByte(text))
        rom.replaceSelection(*value);
}

void performStage(int stage, HexDocument &rom, const std::function<void(ValueField)> &writeField)
{
    for (const PatchEntry &entry : starterPatchTable) {
        if (entry.stage != stage)
            continue;
        rom.setSelStart(entry.offset);
        rom.setSelEnd(entry.offset);
        writeField(entry.field);
    }
}

void performStage(int stage, HexDocument &rom, const FieldTexts &fieldTexts)
{
    performStage(stage, rom, [&](ValueField field) {
        writeFieldText(rom, fieldTexts[static_cast<std::size_t>(field)]);
    });
}
