/*
 * Turns a picture's shades into an image once, in setPicture(), and enlarges it by a whole number
 * of device pixels at each paint. The widget's fixed size follows the screen's scale, which
 * paintEvent() checks.
 */
#include "ui/picturebox.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <cmath>

namespace {

QAccessibleInterface *pictureBoxAccessible(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<PictureBox *>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    fitToScale();
}

int PictureBox::devicePixelsPerPixel(qreal devicePixelRatio)
{
    // 2 at a ratio of 1 and 3 at 1.25, where 2.5 rounds up; never below 1, so the picture cannot
    // vanish.
    return std::max(1, qRound(2 * devicePixelRatio));
}

void PictureBox::setPicture(const std::optional<FrontPicture> &picture)
{
    m_image = QImage();
    if (picture) {
        m_image = QImage(pictureFrameSize, pictureFrameSize, QImage::Format_RGB32);
        for (int y = 0; y < pictureFrameSize; ++y) {
            for (int x = 0; x < pictureFrameSize; ++x) {
                const Rgb &colour = picture->colours[picture->shades[y * pictureFrameSize + x]];
                m_image.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
            }
        }
    }
    update();
}

// The size that holds the picture at the current scale: at a whole-numbered
// scale exactly the picture; at another, the picture rounded up to whole
// pixels of the layout.
void PictureBox::fitToScale()
{
    m_sizedFor = devicePixelRatioF();
    // At a ratio of 1.25, 56 * 3 / 1.25 = 134.4 gives 135. The small subtraction keeps a rounding
    // error just above a whole number from adding a pixel.
    const int side = int(std::ceil(pictureFrameSize * devicePixelsPerPixel(m_sizedFor) / m_sizedFor - 1e-9));
    setFixedSize(side, side);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal scale = devicePixelRatioF();
    // Queued, so that the resize happens after this paint and not within it.
    if (scale != m_sizedFor) // moved to a screen of another scale
        QMetaObject::invokeMethod(this, &PictureBox::fitToScale, Qt::QueuedConnection);
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    const int side = pictureFrameSize * devicePixelsPerPixel(scale);
    QImage scaled = m_image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Makes one image pixel cover one device pixel; without it Qt would enlarge the image again by
    // the scale.
    scaled.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(0, 0), scaled);
}
