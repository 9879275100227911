// Drives the ROM working copy with random loads, selections, writes, saves
// and comparisons with its file, and checks every step against a plain
// model of what it must hold.

#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Model
{
    QByteArray bytes;
    QByteArray fileBytes; // what the loaded file held when it was read or saved
    QString fileName;
    qint64 selStart = -1;
    qint64 selEnd = -1;
};

template <class Call>
bool raises(Call call)
{
    try {
        call();
    } catch (const Error &) {
        return true;
    }
    return false;
}

QByteArray contents(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 17) ^ (i >> 3));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Saves flush to disk; in memory that costs nothing.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_hexdocument-XXXXXX")
                                                                       : QString());
    const QString in = dir.filePath(QStringLiteral("in.gb"));
    const QString out = dir.filePath(QStringLiteral("out.gb"));
    QFile::remove(out);

    HexDocument rom;
    Model model;
    FuzzInput input(data, size);
    while (!input.atEnd()) {
        const int operation = input.byte() % 8;
        switch (operation) {
        case 0: { // load a file of up to 4 KiB; an empty one is refused
            const int length = input.word() % 4097;
            const QByteArray bytes = contents(length, input.byte());
            QFile file(in);
            check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == length);
            file.close();
            const bool loaded = rom.loadFromFile(in);
            check(loaded == (length > 0));
            if (loaded)
                model = Model{bytes, bytes, in, -1, -1};
            break;
        }
        case 1: // SelStart
        case 2: { // SelEnd
            const bool start = operation == 1;
            const qint64 offset = input.word() - 64;
            const bool valid = offset >= 0 && offset < model.bytes.size();
            check(raises([&] { start ? rom.setSelStart(offset) : rom.setSelEnd(offset); }) == !valid);
            if (valid)
                (start ? model.selStart : model.selEnd) = offset;
            break;
        }
        case 3: {
            const quint8 value = quint8(input.byte());
            const bool oneByte = model.selStart >= 0 && model.selStart == model.selEnd;
            check(raises([&] { rom.replaceSelection(value); }) == !oneByte);
            if (oneByte)
                model.bytes[model.selStart] = char(value);
            break;
        }
        case 4: { // save, then find exactly the copy on disk and no stray file
            check(rom.saveToFile(out));
            QFile file(out);
            check(file.open(QIODevice::ReadOnly) && file.readAll() == model.bytes);
            const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            check(files.size() <= 2 && files.contains(QStringLiteral("out.gb")));
            break;
        }
        case 5: // a failed load changes nothing
            check(!rom.loadFromFile(dir.filePath(QStringLiteral("missing.gb"))));
            break;
        case 6: { // the file compared with what it held, whatever was written, saved or loaded since
            QFile file(in);
            FileMatch expected = FileMatch::Missing;
            if (!model.fileName.isEmpty())
                expected = file.open(QIODevice::ReadOnly) && file.readAll() == model.fileBytes ? FileMatch::Same
                                                                                              : FileMatch::Changed;
            check(rom.compareWithFile() == expected);
            break;
        }
        case 7: // saved over its own file, which then holds the copy
            if (!model.fileName.isEmpty()) {
                check(rom.saveToFile(model.fileName));
                model.fileBytes = model.bytes;
            }
            break;
        }
        check(qtBytes(rom.bytes()) == model.bytes && rom.size() == model.bytes.size());
        check(rom.fileName() == model.fileName);
        check(rom.selStart() == model.selStart && rom.selEnd() == model.selEnd);
    }
    return 0;
}
