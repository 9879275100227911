#ifndef QUENVALE_PLATFORM_TEMPORARYNAME_H
#define QUENVALE_PLATFORM_TEMPORARYNAME_H

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <string_view>
#include <type_traits>

// How a save names the file it writes before it renames it over its target:
// ".<target's name>.quenvale-XXXXXX", in the target's folder, with six random
// letters and digits. The leading dot hides it (on Windows the hidden
// attribute does), the target's name ties it to the target, and "quenvale"
// makes it a name no other program gives, so that a later save of the same
// target can tell what a killed save left. A new name is drawn when one is
// taken, a hundred times at most.
inline constexpr int temporaryNameAttempts = 100;
inline constexpr std::string_view temporaryNameLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr int temporaryNameRandomLength = 6;

inline constexpr char temporaryNameInfix[] = ".quenvale-";

// The part of a temporary file's name before its random letters, for a
// target's name in characters (Windows) or in bytes (Linux, where a name is
// bytes that need not be text).
inline QString temporaryNamePrefix(const QString &targetName)
{
    return u'.' + targetName + QLatin1StringView(temporaryNameInfix);
}

inline QByteArray temporaryNamePrefix(const QByteArray &targetName)
{
    return '.' + targetName + temporaryNameInfix;
}

template <class Name>
Name temporaryName(const Name &targetName)
{
    QByteArray letters(temporaryNameRandomLength, Qt::Uninitialized);
    for (char &letter : letters)
        letter = temporaryNameLetters[QRandomGenerator::global()->bounded(int(temporaryNameLetters.size()))];
    if constexpr (std::is_same_v<Name, QString>)
        return temporaryNamePrefix(targetName) + QLatin1StringView(letters);
    else
        return temporaryNamePrefix(targetName) + letters;
}

inline bool isTemporaryNameLetter(char16_t letter)
{
    return letter < 0x80 && temporaryNameLetters.find(char(letter)) != std::string_view::npos;
}

// Whether name, a file's name in bytes (QByteArrayView) or in characters
// (QString) that starts with a temporary file's prefix prefixLength long,
// ends as temporaryName() ends it: in exactly six of its letters.
template <class Name>
bool endsAsTemporaryName(const Name &name, qsizetype prefixLength)
{
    if (name.size() != prefixLength + temporaryNameRandomLength)
        return false;
    return std::all_of(name.begin() + prefixLength, name.end(), [](auto letter) {
        if constexpr (std::is_same_v<decltype(letter), char>)
            return isTemporaryNameLetter(char16_t(static_cast<unsigned char>(letter)));
        else
            return isTemporaryNameLetter(letter.unicode());
    });
}

inline QString noTemporaryNameText()
{
    return QStringLiteral("Could not find a free name for a temporary file");
}

#endif
