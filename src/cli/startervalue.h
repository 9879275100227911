#ifndef QUENVALE_CLI_STARTERVALUE_H
#define QUENVALE_CLI_STARTERVALUE_H

#include <QString>

#include <string>

// The value field text that a starter given on the command line stands for.
// A text that a value field takes (signs and up to two hex digits) stands
// for itself, so "B0" is Charmander, "be" is BE and "0" keeps the starter.
// Anything else names a Pokémon, matched as the chooser matches names and
// numbers: its single whole match, or else its single match of any kind.
// Raises Error when it matches none, or more than one (listing them).
std::string starterFieldText(const QString &value);

// Whether a starter given on the command line asks for a Pokémon drawn by
// chance: "random", in any letter case.
bool isRandomStarter(const QString &value);

#endif
