#ifndef QUENVALE_PLATFORM_HEXDOCUMENT_H
#define QUENVALE_PLATFORM_HEXDOCUMENT_H

#include "platform/filestore.h"

#include <QByteArray>
#include <QString>

#include <map>

// The bytes of a file held as a private working copy: loaded whole, changed
// one selected byte at a time without ever changing size, and saved whole.
// Nothing written into it reaches the disk until it is saved.
class HexDocument
{
public:
    // Replaces the working copy with the bytes of fileName, which must be a
    // regular file, not empty and within limit. On failure the copy stays as
    // it was and errorString() tells why.
    bool loadFromFile(const QString &fileName, const SizeLimit &limit = {});

    // Reads the file the copy was loaded from again and tells whether it
    // still holds exactly the bytes that were loaded, or, after a save to
    // that file, saved; the working copy's own writes do not count. When it
    // returns Unreadable, errorString() tells why.
    FileMatch compareWithFile();

    // Replaces the contents of fileName with the working copy, atomically and
    // without a backup, and makes sure that it is on disk. On failure
    // errorString() tells why, and whether the file keeps its old contents.
    bool saveToFile(const QString &fileName);

    // Why the last load, comparison or save failed, naming the file.
    QString errorString() const { return m_errorString; }

    // The file the working copy was last loaded from; empty before a load.
    QString fileName() const { return m_fileName; }

    qint64 size() const { return m_bytes.size(); }
    const QByteArray &bytes() const { return m_bytes; }

    // The selection runs from SelStart to SelEnd; -1 means not set.
    qint64 selStart() const { return m_selStart; }
    qint64 selEnd() const { return m_selEnd; }

    // Each refuses an offset outside the copy, raising "Invalid SelStart" or
    // "Invalid SelEnd".
    void setSelStart(qint64 offset);
    void setSelEnd(qint64 offset);

    // The selected byte takes the given value. The selection must be exactly
    // one byte, so that the size never changes.
    void replaceSelection(quint8 value);

private:
    bool contains(qint64 offset) const { return offset >= 0 && offset < size(); }

    // Exchanges the bytes that the copy has written with those that the file
    // holds in their places; twice gives the copy back.
    void swapReplacedBytes();

    QByteArray m_bytes;
    // What the file held, when last read or saved, at each offset written
    // since; the rest of the file is the copy. (A whole second copy would
    // cost a copy of the file at the first write.)
    std::map<qint64, char> m_replacedBytes;
    QString m_fileName;
    QString m_errorString;
    qint64 m_selStart = -1;
    qint64 m_selEnd = -1;
};

#endif
