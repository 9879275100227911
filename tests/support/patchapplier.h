#ifndef QUENVALE_TESTS_PATCHAPPLIER_H
#define QUENVALE_TESTS_PATCHAPPLIER_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// IPS and BPS patches applied as an emulator applies one while it loads a
// ROM, written from the formats' public descriptions and apart from the
// program's own patch writers, so that a test checks one against the other.
// Each is strict: on a patch that is malformed in any way it returns nothing
// and puts the reason in *why.

// What an IPS patch makes of rom: "PATCH", then records (an offset of three
// bytes and a size of two, high byte first, and that many bytes; or size 0, a
// count of two bytes and one byte to repeat) until a record's offset reads
// "EOF", after which nothing may follow. A record past the end of the file
// lengthens it, with zeros where no record writes.
std::optional<QByteArray> applyIpsPatch(QByteArrayView rom, QByteArrayView patch, QString *why);

// What a BPS patch makes of rom, with all four actions. It refuses a patch
// made for a file of another size or CRC-32, one whose actions reach outside
// the files or past the actions' end, and one whose target or own CRC-32 is
// not right.
std::optional<QByteArray> applyBpsPatch(QByteArrayView rom, QByteArrayView patch, QString *why);

// The CRC-32 that BPS patches carry, computed a bit at a time as the
// polynomial's description gives it.
quint32 bitwiseCrc32(QByteArrayView bytes);

#endif
