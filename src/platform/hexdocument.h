#ifndef QUENVALE_PLATFORM_HEXDOCUMENT_H
#define QUENVALE_PLATFORM_HEXDOCUMENT_H

#include "bytes/workingcopy.h"
#include "platform/filestore.h"

#include <QByteArray>
#include <QString>

// The working copy of a file (see WorkingCopy): loaded whole, changed one
// selected byte at a time, and saved whole. Nothing written into it reaches
// the disk until it is saved.
class HexDocument : public WorkingCopy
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

private:
    QString m_fileName;
    QString m_errorString;
};

#endif
