#include "game/gamecharacters.h"

namespace {

std::optional<char16_t> character(quint8 byte)
{
    if (byte >= 0x80 && byte <= 0x99)
        return char16_t(u'A' + (byte - 0x80));
    if (byte >= 0xA0 && byte <= 0xB9)
        return char16_t(u'a' + (byte - 0xA0));
    if (byte >= 0xF6)
        return char16_t(u'0' + (byte - 0xF6));
    switch (byte) {
    case 0x7F: return u' ';
    case 0x9A: return u'(';
    case 0x9B: return u')';
    case 0x9C: return u':';
    case 0xBA: return u'\u00E9'; // é
    case 0xE0: return u'\'';
    case 0xE3: return u'-';
    case 0xE6: return u'?';
    case 0xE7: return u'!';
    case 0xE8: return u'.';
    case 0xEF: return u'\u2642'; // ♂
    case 0xF3: return u'/';
    case 0xF4: return u',';
    case 0xF5: return u'\u2640'; // ♀
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> gameCharactersText(QByteArrayView characters)
{
    QString text;
    for (const char byte : characters) {
        const std::optional<char16_t> c = character(quint8(byte));
        if (!c)
            return std::nullopt;
        text.append(QChar(*c));
    }
    return text;
}
