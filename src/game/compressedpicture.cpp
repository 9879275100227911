#include "game/compressedpicture.h"

namespace {

constexpr int largestTiles = 7;
constexpr int tileSize = 8;
// The game's table of the smallest count each length of a count of zero
// pairs stands for has 16 entries: at most 15 ones before the length ends.
constexpr int longestCountLength = 15;

// The stream's bits, from the high bit of each byte. Past its end a reader
// gives zero bits and remembers that it ran out, so that every loop over
// the bits still ends.
class BitReader
{
public:
    explicit BitReader(ByteView bytes)
        : m_bytes(bytes)
    {
    }

    int bit()
    {
        if (m_bitsLeft == 0) {
            if (m_next >= sizeOf(m_bytes)) {
                m_failed = true;
                return 0;
            }
            m_byte = m_bytes[std::size_t(m_next++)];
            m_bitsLeft = 8;
        }
        --m_bitsLeft;
        return (m_byte >> m_bitsLeft) & 1;
    }

    int bits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | bit();
        return value;
    }

    void fail() { m_failed = true; }
    bool failed() const { return m_failed; }

private:
    ByteView m_bytes;
    std::int64_t m_next = 0;
    std::uint8_t m_byte = 0;
    int m_bitsLeft = 0;
    bool m_failed = false;
};

// How many zero pairs follow: n ones and a zero give the length, n + 1 bits
// the count past 2^(n+1) - 1, taken in 16 bits as the game adds them. The
// game writes 65,536 pairs for a sum that comes to 0.
std::int64_t zeroPairCount(BitReader &in)
{
    int ones = 0;
    while (in.bit() == 1) {
        if (++ones > longestCountLength) {
            in.fail();
            return 0;
        }
    }
    const int value = in.bits(ones + 1);
    const std::uint16_t count = std::uint16_t((1 << (ones + 1)) - 1 + value);
    return count == 0 ? 65536 : count;
}

// One plane, read from the stream pair by pair into its place: pair p is in
// column p / (4 × rows), at the bits that (p / rows) % 4 counts from the
// left, in row p % rows.
void readPlane(BitReader &in, Bytes &plane, int rows)
{
    const std::int64_t pairs = sizeOf(plane) * 4;
    std::int64_t pair = 0;
    bool zeros = in.bit() == 0;
    while (pair < pairs && !in.failed()) {
        if (zeros) {
            pair += zeroPairCount(in); // the plane is all zeros to start with
            zeros = false;
            continue;
        }
        const int bits = in.bits(2);
        if (bits == 0) {
            zeros = true;
            continue;
        }
        const std::int64_t column = pair / (4 * rows);
        const int shift = 6 - 2 * int(pair / rows % 4);
        const std::int64_t row = pair % rows;
        plane[std::size_t(column * rows + row)] = std::uint8_t(plane[std::size_t(column * rows + row)] | bits << shift);
        ++pair;
    }
}

// Undoes the delta coding: along each row, a pixel is the one to its left,
// flipped where its bit is set; each row starts from 0.
void deltaDecode(Bytes &plane, int width, int rows)
{
    for (int row = 0; row < rows; ++row) {
        std::uint8_t left = 0;
        for (int column = 0; column < width; ++column) {
            std::uint8_t byte = plane[std::size_t(column * rows + row)];
            byte ^= byte >> 1;
            byte ^= byte >> 2;
            byte ^= byte >> 4;
            if (left & 1)
                byte = std::uint8_t(~byte);
            plane[std::size_t(column * rows + row)] = byte;
            left = byte;
        }
    }
}

void xorInto(Bytes &target, const Bytes &source)
{
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i] = std::uint8_t(target[i] ^ source[i]);
}

} // namespace

std::uint8_t UncompressedPicture::shade(int x, int y) const
{
    const std::size_t at = std::size_t(x / tileSize) * std::size_t(height * tileSize) + std::size_t(y);
    const int shift = 7 - x % tileSize;
    return std::uint8_t((lowPlane[at] >> shift & 1) | (highPlane[at] >> shift & 1) << 1);
}

std::optional<UncompressedPicture> uncompressPicture(ByteView stream)
{
    if (stream.empty())
        return std::nullopt;
    UncompressedPicture picture;
    picture.width = stream[0] >> 4;
    picture.height = stream[0] & 0x0F;
    if (picture.width < 1 || picture.width > largestTiles || picture.height < 1 || picture.height > largestTiles)
        return std::nullopt;
    const int rows = picture.height * tileSize;
    picture.lowPlane = Bytes(std::size_t(picture.width * rows), 0);
    picture.highPlane = picture.lowPlane;

    BitReader in(stream.subspan(1));
    const bool highFirst = in.bit() == 1;
    Bytes &first = highFirst ? picture.highPlane : picture.lowPlane;
    Bytes &second = highFirst ? picture.lowPlane : picture.highPlane;
    readPlane(in, first, rows);
    const int mode = in.bit() == 0 ? 0 : 1 + in.bit();
    readPlane(in, second, rows);
    if (in.failed())
        return std::nullopt;

    // 0: both planes delta coded; 1: the first delta coded and the second
    // XOR it; 2: both delta coded and the second XOR the first.
    deltaDecode(first, picture.width, rows);
    if (mode != 1)
        deltaDecode(second, picture.width, rows);
    if (mode != 0)
        xorInto(second, first);
    return picture;
}
