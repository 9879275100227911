#ifndef QUENVALE_PLATFORM_TEMPORARYNAME_H
#define QUENVALE_PLATFORM_TEMPORARYNAME_H

#include <QRandomGenerator>
#include <QString>

// How a save names the file it writes before it renames it over its
// target: "<target>.XXXXXX", beside the target, with six random letters and
// digits; a new name is drawn when one is taken, a hundred times at most.
inline constexpr int temporaryNameAttempts = 100;

inline QString temporarySiblingName(const QString &target)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

inline QString noTemporaryNameText()
{
    return QStringLiteral("Could not find a free name for a temporary file");
}

#endif
