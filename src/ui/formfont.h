#ifndef QUENVALE_UI_FORMFONT_H
#define QUENVALE_UI_FORMFONT_H

#include <QFont>

// The windows' font, MS Sans Serif at the given pixel height. Where it is not
// installed, a narrow Arial stands in: at the same height the plain one is
// too wide for the texts, which were laid out for MS Sans Serif. Failing
// both, the system's sans serif.
QFont formFont(int pixelSize);

#endif
