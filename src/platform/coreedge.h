#ifndef QUENVALE_PLATFORM_COREEDGE_H
#define QUENVALE_PLATFORM_COREEDGE_H

#include "bytes/bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Where the front ends on Qt meet the core: bytes and text cross here, and
// nowhere else. The core's text is UTF-8.

inline ByteView byteView(QByteArrayView bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.data()), std::size_t(bytes.size())};
}

inline QByteArrayView qtBytes(ByteView bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())};
}

inline Bytes coreBytes(QByteArrayView bytes)
{
    const ByteView view = byteView(bytes);
    return Bytes(view.begin(), view.end());
}

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string coreText(QStringView text)
{
    return text.toString().toStdString();
}

#endif
