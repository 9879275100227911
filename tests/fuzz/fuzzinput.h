#ifndef QUENVALE_TESTS_FUZZINPUT_H
#define QUENVALE_TESTS_FUZZINPUT_H

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Stops the run, so that the fuzzer keeps the input, when a check fails.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads the fuzzer's input a value at a time; past its end, zeros.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_position >= m_size; }
    int byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    // Two bytes, the high one first.
    int word() { return byte() << 8 | byte(); }
    // Two bytes, the low one first, as the game stores its addresses.
    int littleEndianWord() { return byte() | byte() << 8; }
    // What is left, not read.
    QByteArray rest() const
    {
        return atEnd() ? QByteArray()
                       : QByteArray(reinterpret_cast<const char *>(m_data + m_position), qsizetype(m_size - m_position));
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

#endif
