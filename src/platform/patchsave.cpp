/*
 * Picks a patch format from a file name's extension and writes a patch in that format. The whole
 * patch is built in memory before the target is touched, so inputs that the format cannot handle
 * fail without a write.
 */
#include "platform/patchsave.h"

#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/filestore.h"

#include <QDir>

std::optional<PatchFormat> patchFormatOf(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".ips"), Qt::CaseInsensitive))
        return PatchFormat::Ips;
    if (fileName.endsWith(QLatin1String(".bps"), Qt::CaseInsensitive))
        return PatchFormat::Bps;
    return std::nullopt;
}

qint64 savePatch(ByteView original, ByteView changed, const QString &fileName)
{
    const std::optional<PatchFormat> format = patchFormatOf(fileName);
    if (!format)
        raiseError(QStringLiteral("\"%1\" is neither an IPS (.ips) nor a BPS (.bps) patch file")
                       .arg(QDir::toNativeSeparators(fileName)));
    // Relies on raiseError() not returning: format is dereferenced from here on without another
    // test.
    const Bytes patch = makePatch(*format, original, changed);
    QString reason;
    if (const ReplaceResult result = replaceFile(fileName, qtBytes(patch), &reason); result != ReplaceResult::Replaced)
        raiseError(saveFailureText(result, fileName, reason));
    return qint64(patch.size());
}
