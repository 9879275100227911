// The least a Qt Widgets program with Quenvale's main window can be: one
// 370x130 window with one button, which opens a file through the standard
// open dialog and keeps its bytes. The start-up benchmark measures Quenvale
// against it.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(370, 130);
    QPushButton button(QStringLiteral("Open"), &window);
    button.setGeometry(8, 8, 75, 65);
    QByteArray bytes;
    QObject::connect(&button, &QPushButton::clicked, &window, [&] {
        QFile file(QFileDialog::getOpenFileName(&window));
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    });
    window.show();
    return application.exec();
}
