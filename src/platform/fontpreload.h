#ifndef QUENVALE_PLATFORM_FONTPRELOAD_H
#define QUENVALE_PLATFORM_FONTPRELOAD_H

#include <thread>

// Reads the system's font configuration on a thread of its own. Made before
// the application object, it runs while the application connects to the
// display, so that the first text box of the main window finds it ready
// instead of reading it before the window can show. Where Qt finds fonts
// without fontconfig it does nothing.
class FontPreload
{
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

    // Waits until the configuration is read.
    void wait();

private:
    std::thread m_thread;
};

#endif
