#include "pictureencoder.h"

#include <QList>

namespace {

// Bits written from the high bit of each byte on.
class BitWriter
{
public:
    void write(int bit)
    {
        if (m_used == 0)
            m_bytes.append('\0');
        if (bit)
            m_bytes.back() = char(m_bytes.back() | 0x80 >> m_used);
        m_used = (m_used + 1) % 8;
    }
    void write(int value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            write(value >> i & 1);
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_used = 0;
};

// One bit plane as a grid of pixels, row after row.
struct Plane
{
    int width; // in pixels
    int height;
    QList<int> bits;

    int &at(int x, int y) { return bits[y * width + x]; }
};

Plane planeOf(const PictureShades &picture, int bit)
{
    Plane plane{picture.width * 8, picture.height * 8, {}};
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x)
            plane.bits.append(picture.shade(x, y) >> bit & 1);
    }
    return plane;
}

// Each pixel set where it differs from the one to its left (0 left of a row).
Plane deltaCoded(Plane plane)
{
    for (int y = 0; y < plane.height; ++y) {
        int left = 0;
        for (int x = 0; x < plane.width; ++x) {
            const int pixel = plane.at(x, y);
            plane.at(x, y) = pixel ^ left;
            left = pixel;
        }
    }
    return plane;
}

Plane xored(Plane plane, const Plane &other)
{
    for (qsizetype i = 0; i < plane.bits.size(); ++i)
        plane.bits[i] ^= other.bits[i];
    return plane;
}

// The plane's pairs of bits in the order the game reads them: two pixel
// columns at a time, down all rows, from the left.
QList<int> pairsOf(const Plane &plane)
{
    QList<int> pairs;
    for (int x = 0; x < plane.width; x += 2) {
        for (int y = 0; y < plane.height; ++y)
            pairs.append(plane.bits[y * plane.width + x] << 1 | plane.bits[y * plane.width + x + 1]);
    }
    return pairs;
}

// A count of zero pairs, from 1: the length n as n ones and a zero, then the
// count less 2^(n+1) - 1 in n + 1 bits.
void writeZeroCount(BitWriter &out, int count)
{
    int length = 0;
    while (count > (1 << (length + 2)) - 2)
        ++length;
    out.write((1 << length) - 1, length);
    out.write(0);
    out.write(count - ((1 << (length + 1)) - 1), length + 1);
}

void writePlane(BitWriter &out, const Plane &plane)
{
    const QList<int> pairs = pairsOf(plane);
    bool zeros = pairs.front() == 0;
    out.write(zeros ? 0 : 1);
    qsizetype next = 0;
    while (next < pairs.size()) {
        if (zeros) {
            qsizetype end = next;
            while (end < pairs.size() && pairs[end] == 0)
                ++end;
            writeZeroCount(out, int(end - next));
            next = end;
            zeros = false;
        } else if (pairs[next] == 0) {
            out.write(0, 2);
            zeros = true;
        } else {
            out.write(pairs[next++], 2);
        }
    }
}

} // namespace

QByteArray compressPicture(const PictureShades &picture, PlaneCoding coding, bool highPlaneFirst)
{
    const Plane low = planeOf(picture, 0);
    const Plane high = planeOf(picture, 1);
    const Plane &first = highPlaneFirst ? high : low;
    const Plane &second = highPlaneFirst ? low : high;

    BitWriter out;
    out.write(picture.width << 4 | picture.height, 8);
    out.write(highPlaneFirst ? 1 : 0);
    writePlane(out, deltaCoded(first));
    switch (coding) {
    case PlaneCoding::BothDelta:
        out.write(0);
        writePlane(out, deltaCoded(second));
        break;
    case PlaneCoding::SecondXor:
        out.write(0b10, 2);
        writePlane(out, xored(second, first));
        break;
    case PlaneCoding::BothDeltaSecondXor:
        out.write(0b11, 2);
        writePlane(out, deltaCoded(xored(second, first)));
        break;
    }
    return out.bytes();
}
