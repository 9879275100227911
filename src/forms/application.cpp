#include "forms/application.h"

#include "platform/error.h"

#include <QIcon>
#include <QMessageBox>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quenvale"));
    setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/quenvale-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

QString TApplication::errorBoxText(const QString &message)
{
    return errorSentence(message);
}

void TApplication::showException(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, applicationName(), errorBoxText(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, activeWindow());
    box.exec();
}
