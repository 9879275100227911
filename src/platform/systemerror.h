#ifndef QUENVALE_PLATFORM_SYSTEMERROR_H
#define QUENVALE_PLATFORM_SYSTEMERROR_H

#include <QString>

#include <cstring>

// A Unix error number in the system's words, as the error box shows them.
inline QString systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

#endif
