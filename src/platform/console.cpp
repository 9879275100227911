/*
 * Prints lines for the command-line forms. On Windows it can join the parent's console, and a line
 * goes to a console as UTF-16 but to a file or pipe as UTF-8.
 */
#include "platform/console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>

namespace {

bool sentElsewhere(DWORD handle)
{
    return GetFileType(GetStdHandle(handle)) != FILE_TYPE_UNKNOWN;
}

} // namespace
#endif

void attachParentConsole()
{
#ifdef Q_OS_WIN
    // Both handles are checked before AttachConsole(), which may change the standard handles.
    const bool outputElsewhere = sentElsewhere(STD_OUTPUT_HANDLE);
    const bool errorElsewhere = sentElsewhere(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from no terminal, or sent to files only
    if (!outputElsewhere)
        std::freopen("CONOUT$", "w", stdout);
    if (!errorElsewhere)
        std::freopen("CONOUT$", "w", stderr);
#endif
}

void writeLine(ConsoleStream stream, const QString &text)
{
    FILE *const file = stream == ConsoleStream::Output ? stdout : stderr;
    const QString line = text + u'\n';
#ifdef Q_OS_WIN
    // A console shows UTF-16 as it is, whatever its code page.
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    DWORD mode = 0;
    // This succeeds only for a console, so redirected output falls through to the UTF-8 path.
    if (GetConsoleMode(console, &mode)) {
        // WriteConsoleW() bypasses the stream's buffer, so text still waiting there must go out
        // first to keep its order.
        std::fflush(file);
        DWORD written = 0;
        WriteConsoleW(console, reinterpret_cast<const wchar_t *>(line.utf16()), DWORD(line.size()), &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    std::fflush(file);
}
