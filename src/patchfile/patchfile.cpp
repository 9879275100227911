/*
 * Saves the change between two ROM images as a patch file, in the format that the file name's
 * extension selects. An unknown extension or a failed save raises Error; otherwise the patch's
 * size is returned.
 */
#include "patchfile/patchfile.h"

#include "patchfile/bpspatch.h"
#include "patchfile/ipspatch.h"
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

qint64 savePatch(QByteArrayView original, QByteArrayView changed, const QString &fileName)
{
    const std::optional<PatchFormat> format = patchFormatOf(fileName);
    if (!format)
        throw Error(QStringLiteral("\"%1\" is neither an IPS (.ips) nor a BPS (.bps) patch file")
                        .arg(QDir::toNativeSeparators(fileName)));
    // The patch is made whole in memory before replaceFile() is called, so an Error from
    // ipsPatch() leaves a file of that name untouched.
    const QByteArray patch = *format == PatchFormat::Ips ? ipsPatch(original, changed) : bpsPatch(original, changed);
    QString reason;
    if (const ReplaceResult result = replaceFile(fileName, patch, &reason); result != ReplaceResult::Replaced)
        throw Error(saveFailureText(result, fileName, reason));
    return patch.size();
}
