#include "ui/formfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the fonts the windows were laid out for that is installed,
// or nothing. Asking for it alone spares the font system a search for
// stand-ins of each family that is not installed, which takes longer than
// all the rest of the first frame's text.
QString installedFormFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans Narrow", "Arial Narrow"}) {
        const QString name = QString::fromLatin1(family);
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

} // namespace

QFont formFont(int pixelSize)
{
    static const QString family = installedFormFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}
