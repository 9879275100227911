#ifndef QUENVALE_PLATFORM_FILESTORE_H
#define QUENVALE_PLATFORM_FILESTORE_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads a whole regular file. Anything else (a directory, a FIFO, a device)
// is refused without being opened for reading, so the call never blocks.
// On failure, returns nothing and puts the reason in *reason.
std::optional<QByteArray> readRegularFile(const QString &fileName, QString *reason);

// Replaces the contents of fileName with bytes, atomically: the bytes go to a
// temporary file beside it, which is flushed to disk and then renamed over
// the target. A symbolic link is followed, the target keeps its permissions,
// and a read-only target is refused. On any failure the target keeps its old
// contents, no temporary file is left, and the reason is put in *reason.
bool replaceFile(const QString &fileName, QByteArrayView bytes, QString *reason);

#endif
