#include "forms/form.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *formAccessible(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
