#ifndef QUENVALE_BYTES_BYTES_H
#define QUENVALE_BYTES_BYTES_H

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Bytes as the core reads and writes them: a view of bytes that someone
// else holds, and bytes of its own.
using ByteView = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

// The number of bytes in view, signed, as offsets into a ROM are.
inline std::int64_t sizeOf(ByteView bytes)
{
    return std::int64_t(bytes.size());
}

// Whether bytes begin with prefix.
inline bool startsWith(ByteView bytes, ByteView prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Whether two runs of bytes are the same, byte for byte.
inline bool sameBytes(ByteView a, ByteView b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The bytes of a text, as they are.
inline Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

#endif
