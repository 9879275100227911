#include "platform/fontpreload.h"

#ifdef QUENVALE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontPreload::FontPreload()
{
#ifdef QUENVALE_FONTCONFIG
    // Qt's font database calls FcInit() too; whichever comes second finds
    // the configuration loaded.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
