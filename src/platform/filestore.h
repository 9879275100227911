#ifndef QUENVALE_PLATFORM_FILESTORE_H
#define QUENVALE_PLATFORM_FILESTORE_H

#include "bytes/bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>
#include <optional>

// The most a file may hold to be read, and why a larger one is refused.
struct SizeLimit
{
    qint64 maxBytes = std::numeric_limits<qint64>::max();
    QString tooLargeReason;
};

// Reads a whole regular file into the core's bytes. Anything else (a
// directory, a FIFO, a device) is refused without being opened for reading,
// so the call never blocks, and so is a file larger than limit, before any
// of it is read. On failure, returns nothing and puts the reason in *reason.
std::optional<Bytes> readRegularFile(const QString &fileName, const SizeLimit &limit, QString *reason);

// What a file holds now, against bytes that were read from it before.
enum class FileMatch {
    Same,       // exactly those bytes, whatever was done to it in between
    Changed,    // other bytes, or another size
    Missing,    // nothing by that name: deleted or renamed away
    Unreadable, // it can no longer be read
};

// Reads fileName, as readRegularFile() does, and tells whether it still holds
// exactly bytes; the reading stops at the first difference. When it returns
// Unreadable, the reason is put in *reason.
FileMatch compareFile(const QString &fileName, QByteArrayView bytes, QString *reason);

// The question asked before saving over fileName when it no longer holds
// what was read from it (Changed or Missing).
QString saveOverQuestion(FileMatch match, const QString &fileName);

// How a replaceFile() ended.
enum class ReplaceResult {
    Replaced,
    Failed,          // the target keeps its old contents
    FolderNotSynced, // the target holds the new contents, but a power cut may still bring back the old
};

// Replaces the contents of fileName with bytes, atomically: the bytes go to a
// temporary file beside it, which is flushed to disk and then renamed over
// the target, and the folder is flushed so that the rename itself is on disk.
// A symbolic link is followed, the target keeps its permissions, and a
// read-only target is refused. Unless it returns Replaced, the reason is put
// in *reason; no temporary file is ever left.
ReplaceResult replaceFile(const QString &fileName, QByteArrayView bytes, QString *reason);

// What a replaceFile() that did not return Replaced means, for the user:
// "Could not save "FILE": reason", or that FILE was saved but may not be on
// disk yet.
QString saveFailureText(ReplaceResult result, const QString &fileName, const QString &reason);

#endif
