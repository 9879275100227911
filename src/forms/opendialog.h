#ifndef QUENVALE_FORMS_OPENDIALOG_H
#define QUENVALE_FORMS_OPENDIALOG_H

#include <QObject>
#include <QString>

class QWidget;

// The open-file dialog of a window: its settings, the folder it was last in
// and the name last accepted in it. Each execute() shows a dialog of its
// own, made for that open and destroyed after it, so that nothing of it (its
// window, its name completer's popup) outlives the open or holds on to the
// window's input, and no start-up time is spent on a dialog not yet used.
class TOpenDialog : public QObject
{
    Q_OBJECT

public:
    // The dialog is shown over window, which owns this object.
    explicit TOpenDialog(QWidget *window);

    // The filter in Qt's form: "Description (*.a *.b)".
    void setNameFilter(const QString &filter) { m_nameFilter = filter; }

    // Shows the dialog and waits for the user. The name need not exist.
    // True when a name was accepted; fileName() then holds it.
    bool execute();

    // The name last accepted; empty before the first.
    QString fileName() const { return m_fileName; }
    // Takes fileName as if accepted in the dialog: the next one starts in its
    // folder.
    void setFileName(const QString &fileName);

private:
    QWidget *m_window;
    QString m_nameFilter;
    QString m_directory;
    QString m_fileName;
};

#endif
