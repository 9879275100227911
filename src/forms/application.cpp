#include "forms/application.h"

#include "platform/error.h"

#include <QEvent>
#include <QIcon>
#include <QMessageBox>

#include <utility>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quenvale"));
    setQuitOnLastWindowClosed(false);
    // The window manager draws the icon, not the window: it comes after the
    // window's first frame.
    afterFirstFrame([this] {
        QIcon icon;
        for (const int size : {16, 32, 48, 64})
            icon.addFile(QStringLiteral(":/icons/quenvale-%1.png").arg(size), QSize(size, size));
        setWindowIcon(icon);
    });
    installEventFilter(this);
}

void TApplication::afterFirstFrame(std::function<void()> work)
{
    if (m_firstFrameShown)
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    else
        m_afterFirstFrame.push_back(std::move(work));
}

// An application's event filter sees every event: the first paint of a
// window's widget starts its first frame, which is on the screen once the
// event loop is back, after the paint of the rest and the flush.
bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_firstFrameShown) {
        m_firstFrameShown = true;
        removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (std::function<void()> &work : std::exchange(m_afterFirstFrame, {}))
                    work();
            },
            Qt::QueuedConnection);
    }
    return QApplication::eventFilter(watched, event);
}

QString TApplication::errorBoxText(const QString &message)
{
    return errorSentence(message);
}

void TApplication::showException(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, applicationName(), errorBoxText(errorMessage(error)),
                    QMessageBox::Ok, activeWindow());
    box.exec();
}

bool TApplication::askYesNo(const QString &question)
{
    QMessageBox box(QMessageBox::Question, applicationName(), question, QMessageBox::Yes | QMessageBox::No,
                    activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
