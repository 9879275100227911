// The program's load, patch and save path without its windows, for the fault
// tests to run in a process of its own.
//   rom_tool load ROM                   load only
//   rom_tool patch ROM FIRST SECOND THIRD
//                                       load, perform the five stages, save over ROM
//   rom_tool patch-loop ROM             patch ROM over and over, alternating
//                                       "B0 99 B1" and "01 02 03", until killed
//   rom_tool retail ROM red|blue        write a ROM laid out as Red or Blue
//   rom_tool moved ROM red|blue         the same, built with its code
//                                       elsewhere: the lab, the trainers'
//                                       parties, Route 22 and the title screen
//                                       in other banks
//   rom_tool gold ROM                   write the tests' Gold-like ROM
//                                       (johtofixture.h)
//   rom_tool expect ROM OUT FIRST SECOND THIRD
//                                       write to OUT what a change of ROM to the
//                                       three hex bytes should make of it
//   rom_tool picture OUT DEX            write to OUT, as a binary PPM image, the
//                                       front picture that a ROM laid out as
//                                       Red holds for the Pokédex number DEX,
//                                       in its colours, 2 x 2 pixels a pixel
// Exits 0 on success; on failure prints why and exits 1.

#include "platform/coreedge.h"
#include "platform/hexdocument.h"
#include "platform/romfile.h"
#include "starters/romprofile.h"
#include "codefixture.h"
#include "johtofixture.h"
#include "picturefixture.h"
#include "romfixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int failure(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);
    const QString path = arguments.value(2);
    QString why;

    if (command == QLatin1String("load") && arguments.size() == 3) {
        HexDocument rom;
        return rom.loadFromFile(path, romSizeLimit()) ? 0 : failure(rom.errorString());
    }
    if (command == QLatin1String("patch") && arguments.size() == 6)
        return patchRomFile(path, FieldTexts{coreText(arguments[3]), coreText(arguments[4]), coreText(arguments[5])}, &why) ? 0 : failure(why);
    if (command == QLatin1String("patch-loop") && arguments.size() == 3) {
        const FieldTexts texts[] = {{"B0", "99", "B1"}, {"01", "02", "03"}};
        for (unsigned round = 0;; ++round) {
            if (!patchRomFile(path, texts[round % 2], &why))
                return failure(why);
        }
    }
    if ((command == QLatin1String("retail") || command == QLatin1String("moved")) && arguments.size() == 4) {
        const GameVersion version = arguments[3] == QLatin1String("blue") ? GameVersion::Blue : GameVersion::Red;
        const QByteArray rom = command == QLatin1String("moved")
            ? withMoves(retailRom(version), {labMove, trainersMove, route22Move, titleMove, titleBallMove})
            : retailRom(version);
        return writeFile(path, rom) ? 0 : failure(QStringLiteral("cannot write ") + path);
    }
    if (command == QLatin1String("gold") && arguments.size() == 3)
        return writeFile(path, qtBytes(JohtoFixture{}.build()).toByteArray()) ? 0 : failure(QStringLiteral("cannot write ") + path);
    if (command == QLatin1String("expect") && arguments.size() == 7) {
        const QByteArray expected = patched(readFile(path), quint8(arguments[4].toUInt(nullptr, 16)),
                                            quint8(arguments[5].toUInt(nullptr, 16)),
                                            quint8(arguments[6].toUInt(nullptr, 16)));
        return writeFile(arguments[3], expected) ? 0 : failure(QStringLiteral("cannot write ") + arguments[3]);
    }
    if (command == QLatin1String("picture") && arguments.size() == 4) {
        const int dex = arguments[3].toInt();
        const FrameShades shades = fixtureFrame(dex);
        const std::array<Rgb, 4> colours = fixtureColours(dex);
        constexpr int side = 2 * pictureFrameSize;
        QByteArray image = QByteArrayLiteral("P6\n") + QByteArray::number(side) + ' ' + QByteArray::number(side)
            + QByteArrayLiteral("\n255\n");
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Rgb &colour = colours[shades[y / 2 * pictureFrameSize + x / 2]];
                image.append(char(colour.red)).append(char(colour.green)).append(char(colour.blue));
            }
        }
        return writeFile(path, image) ? 0 : failure(QStringLiteral("cannot write ") + path);
    }
    return failure(QStringLiteral("usage: rom_tool load ROM | patch ROM FIRST SECOND THIRD | patch-loop ROM"
                                  " | retail ROM red|blue | gold ROM | expect ROM OUT FIRST SECOND THIRD | picture OUT DEX"));
}
