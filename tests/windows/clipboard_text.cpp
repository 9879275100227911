// Reads the Windows clipboard from inside Wine, as a Windows program reads
// it, for the Wine test: what the program under test copied never passes
// through Wine's bridge to the X clipboard, which trades ownership with X
// on a thread of its own.
//
//   clipboard_text empty     empties the clipboard
//   clipboard_text read MS   waits up to MS milliseconds for text on the
//                            clipboard and writes it out in UTF-8; exits
//                            with 1 when none came

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD pollInterval = 50; // ms

// Another program may hold the clipboard open for a moment.
bool openClipboard(DWORD timeout)
{
    const DWORD started = GetTickCount();
    while (!OpenClipboard(nullptr)) {
        if (GetTickCount() - started >= timeout)
            return false;
        Sleep(pollInterval);
    }
    return true;
}

// The clipboard's text in UTF-8, or nothing when it holds no text.
bool clipboardText(std::string &text)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(1000))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (size > 1) {
                text.resize(std::size_t(size));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
                text.pop_back(); // the terminating zero
                found = true;
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

int usage()
{
    std::fputs("usage: clipboard_text empty | read MILLISECONDS\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0) {
        if (!openClipboard(5000))
            return 1;
        const bool emptied = EmptyClipboard();
        CloseClipboard();
        return emptied ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
        const DWORD timeout = DWORD(std::strtoul(argv[2], nullptr, 10));
        const DWORD started = GetTickCount();
        std::string text;
        while (!clipboardText(text)) {
            if (GetTickCount() - started >= timeout)
                return 1;
            Sleep(pollInterval);
        }
        _setmode(_fileno(stdout), _O_BINARY); // the text's own line ends, untranslated
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    return usage();
}
