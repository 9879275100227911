#ifndef QUENVALE_UI_PICTUREBOX_H
#define QUENVALE_UI_PICTUREBOX_H

#include "game/frontpicture.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A Pokémon's front picture as the game draws it: each of its 56 × 56
// pixels a square of whole device pixels, 2 × 2 at a scale of 100 % (so
// 112 × 112), with no smoothing; or, with no picture, an empty frame of the
// same size. Its extents are exactly the picture's, and screen readers read
// it as an image by its accessible name.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const std::optional<FrontPicture> &picture);
    bool hasPicture() const { return !m_image.isNull(); }

    // How many device pixels across a pixel of the picture takes at a device
    // pixel ratio: the whole number nearest to two screen pixels.
    static int devicePixelsPerPixel(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToScale();

    QImage m_image; // the picture's 56 × 56 pixels in its colours; null for none
    qreal m_sizedFor = 0;
};

#endif
