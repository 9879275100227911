#include "ui/pokemonchooser.h"

#include "patch/species.h"
#include "patch/speciessearch.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString rowText(const Pokemon &pokemon)
{
    return QStringLiteral("No. %1  %2  (%3)")
        .arg(pokemon.dexNumber, 3, 10, QLatin1Char('0'))
        .arg(pokemon.name, indexText(pokemon.index));
}

} // namespace

PokemonChooser::PokemonChooser(const QString &fieldName, std::optional<quint8> current, QWidget *window)
    : QDialog(window)
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(fieldName);
    setWindowModality(Qt::WindowModal);
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setPlaceholderText(QStringLiteral("Name or Pokédex number"));
    m_search->installEventFilter(this);
    m_list->setAccessibleName(QStringLiteral("Pokémon"));
    m_list->setUniformItemSizes(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(m_buttons);
    setTabOrder(m_search, m_list);
    setTabOrder(m_list, m_buttons);
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    resize(280, 360);

    connect(m_search, &QLineEdit::textChanged, this, &PokemonChooser::showMatches);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PokemonChooser::pick);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PokemonChooser::pick);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    showMatches(QString());
    for (int row = 0; current && row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toUInt() == *current)
            m_list->setCurrentRow(row);
    }
    m_list->scrollToItem(m_list->currentItem(), QAbstractItemView::PositionAtCenter);
    m_search->setFocus();
}

void PokemonChooser::showMatches(const QString &query)
{
    m_list->clear();
    for (const PokemonMatch &match : findPokemon(query)) {
        auto *item = new QListWidgetItem(rowText(match.pokemon), m_list);
        item->setData(Qt::UserRole, uint(match.pokemon.index));
    }
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
}

void PokemonChooser::pick()
{
    const QListWidgetItem *const item = m_list->currentItem();
    if (!item)
        return;
    m_picked = quint8(item->data(Qt::UserRole).toUInt());
    accept();
}

// Up, Down and the page keys in the search line move in the list.
bool PokemonChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_list, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
