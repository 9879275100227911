#ifndef QUENVALE_UI_FORMFONT_H
#define QUENVALE_UI_FORMFONT_H

#include <QFont>
#include <QStringList>

// The windows' font, MS Sans Serif at the given pixel height. Where it is not
// installed, a narrow Arial stands in: at the same height the plain one is
// too wide for the texts, which were laid out for MS Sans Serif. Failing
// both, the system's sans serif.
inline QFont formFont(int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                 QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

#endif
