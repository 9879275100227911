#ifndef QUENVALE_PLATFORM_CONSOLE_H
#define QUENVALE_PLATFORM_CONSOLE_H

#include <QString>

// The terminal of the command-line forms. On Windows the program is a
// windowed one, which no terminal is connected to; elsewhere there is nothing
// to connect.

// Connects standard output and error, where they are not sent to a file or a
// pipe, to the console of the program this one was started from, so that
// what it prints shows in that terminal (AttachConsole). Call it first.
void attachParentConsole();

enum class ConsoleStream { Output, Error };

// Writes text and a line end, in characters that the terminal shows as they
// are.
void writeLine(ConsoleStream stream, const QString &text);

#endif
