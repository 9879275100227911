/*
 * Runs a modal file dialog that lives for one call and copies its result into members, which seed
 * the next one; a cancelled dialog changes none of them.
 */
#include "forms/opendialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

TOpenDialog::TOpenDialog(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

bool TOpenDialog::execute()
{
    QFileDialog dialog(m_window);
    dialog.setNameFilter(m_nameFilter);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // AnyFile accepts a name that does not exist, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!m_directory.isEmpty())
        dialog.setDirectory(m_directory);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_fileName = dialog.selectedFiles().value(0);
    m_directory = dialog.directory().absolutePath();
    return true;
}

void TOpenDialog::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_directory = QFileInfo(fileName).absolutePath();
}
