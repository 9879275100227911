// Another program to drag from, for the end-to-end test: a small window that
// starts a drag when pressed and prints the drop action the target took
// (0 when it was refused). It stays to hand the dragged data to the target,
// as a file manager does, until it is ended.
//   drag_source FILE...      drags the files
//   drag_source --text TEXT  drags the text

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <cstdio>

class DragSource : public QLabel
{
public:
    explicit DragSource(QMimeData *data) : QLabel(QStringLiteral("Drag from here")), m_data(data) {}

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        drag->setMimeData(m_data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::printf("%d\n", int(action));
        std::fflush(stdout);
    }

private:
    QMimeData *m_data;
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    auto *data = new QMimeData;
    if (arguments.value(0) == QLatin1String("--text")) {
        data->setText(arguments.value(1));
    } else {
        QList<QUrl> urls;
        for (const QString &file : arguments)
            urls << QUrl::fromLocalFile(file);
        data->setUrls(urls);
    }
    DragSource source(data);
    source.setWindowTitle(QStringLiteral("drag source"));
    source.setAlignment(Qt::AlignCenter);
    source.resize(200, 100);
    source.show();
    return application.exec();
}
