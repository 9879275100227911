/*
 * Keeps a search line, a list and a card in step, with the list's current row as the one selection
 * they share. Typing refills the list through showMatches(), and each change of the current row
 * enables or disables OK and updates the card. Random and the forwarded arrow keys just move that
 * row. Rows carry their species number under Qt::UserRole, which is what pick() returns to the
 * caller by way of picked().
 */
#include "ui/pokemonchooser.h"

#include "game/species.h"
#include "game/speciessearch.h"
#include "johto/johtochange.h"
#include "johto/johtospecies.h"
#include "platform/coreedge.h"
#include "game/gamecharacters.h"
#include "starters/johtoprofile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <QStyle>
#include <QScrollBar>
#include <QPushButton>

namespace {

QString rowText(const Pokemon &pokemon)
{
    return QStringLiteral("No. %1  %2  (%3)")
        .arg(qtText(dexNumberText(pokemon.dexNumber)), qtText(pokemon.name), qtText(indexText(pokemon.index)));
}

// A species of a Gold, Silver or Crystal ROM as a row reads:
// "No. 155  CYNDAQUIL  (9B)".
QString johtoRowText(const OpenRom &rom, std::uint8_t species)
{
    const std::optional<Bytes> name = johtoSpeciesName(rom.bytes, rom.johto->tables, species);
    // A name that cannot be read or put into text leaves its place empty, but the row stays and
    // can still be told by its numbers. The species number serves as the Pokédex number here: 155
    // appears as both 155 and, in hexadecimal, 9B.
    const std::optional<std::string> words = name ? gameCharactersText(*name) : std::nullopt;
    return QStringLiteral("No. %1  %2  (%3)")
        .arg(qtText(dexNumberText(species)), words ? qtText(*words) : QString(), qtText(indexText(species)));
}

} // namespace

PokemonChooser::PokemonChooser(const QString &fieldName, std::optional<quint8> current, const OpenRom &rom,
                               QWidget *window)
    : QDialog(window)
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_card(new PokemonCard(rom, this))
    , m_random(new QPushButton(QStringLiteral("&Random"), this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    , m_rom(rom)
{
    setWindowTitle(fieldName);
    setWindowModality(Qt::WindowModal);
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setPlaceholderText(QStringLiteral("Name or Pokédex number"));
    // Key presses for the search line pass through eventFilter() first, so the list can be moved
    // without taking the focus from the text.
    m_search->installEventFilter(this);
    m_list->setAccessibleName(QStringLiteral("Pokémon"));
    m_list->setUniformItemSizes(true);

    m_random->setAutoDefault(false); // Return stays with OK when Random has the keys

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_search, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    layout->addWidget(m_card, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_random);
    buttons->addStretch();
    buttons->addWidget(m_buttons);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Extra width goes to the list; the card's column has no stretch.
    layout->setColumnStretch(0, 1);
    setTabOrder(m_search, m_list);
    setTabOrder(m_list, m_random);
    setTabOrder(m_random, m_buttons);
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    resize(500, 410);

    connect(m_search, &QLineEdit::textChanged, this, &PokemonChooser::showMatches);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PokemonChooser::pick);
    // Row -1 means no selection: item() then gives null, which disables OK and clears the card.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0);
        const QListWidgetItem *const item = m_list->item(row);
        m_card->showPokemon(item ? std::optional<quint8>(quint8(item->data(Qt::UserRole).toUInt())) : std::nullopt);
    });
    connect(m_random, &QPushButton::clicked, this, &PokemonChooser::selectByChance);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PokemonChooser::pick);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first fill comes after the connections, so that selecting its first row already updates
    // the card and OK.
    showMatches(QString());
    // Measured once, on the rows of an empty search, so the width does not jump while typing
    // shortens the list.
    fitListToItsRows();
    // Without a current species, or with one that is not listed, the first row stays selected from
    // showMatches().
    for (int row = 0; current && row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toUInt() == *current)
            m_list->setCurrentRow(row);
    }
    m_list->scrollToItem(m_list->currentItem(), QAbstractItemView::PositionAtCenter);
    m_search->setFocus();
}

// The list as wide as its widest row, with the room a row's margins and the
// scroll bar take, so that no row's species number is cut off.
void PokemonChooser::fitListToItsRows()
{
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(row)->text()));
    // The frame counts on both sides: a frame of 1 and a focus margin of 2 pixels give 2 + 8 = 10.
    // The scroll bar's width is added below even when the bar is not showing.
    const int margins = 2 * m_list->frameWidth() + 4 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    m_list->setMinimumWidth(widest + margins + m_list->verticalScrollBar()->sizeHint().width());
}

void PokemonChooser::showMatches(const QString &query)
{
    // This deletes the old items, so no item pointer may be kept across a search.
    m_list->clear();
    if (m_rom.johto) {
        const std::vector<std::uint8_t> species = query.isEmpty()
            ? johtoStarterChoices(*m_rom.johto)
            : johtoSpeciesMatching(m_rom.bytes, *m_rom.johto, coreText(query));
        for (const std::uint8_t match : species) {
            // A search can match species that this ROM's starters may not be; they are dropped
            // here so that neither pick() nor Random can reach them.
            if (refusedJohtoStarter(*m_rom.johto, match))
                continue;
            // The list takes ownership of the item on construction. Its number must be set before
            // setCurrentRow() below, whose signal makes the card read it.
            auto *item = new QListWidgetItem(johtoRowText(m_rom, match), m_list);
            item->setData(Qt::UserRole, uint(match));
        }
    }
    // For a Gold, Silver or Crystal ROM this loop runs over an empty vector, as the rows were
    // added above.
    for (const PokemonMatch &match : m_rom.johto ? std::vector<PokemonMatch>{} : findPokemon(coreText(query))) {
        auto *item = new QListWidgetItem(rowText(match.pokemon), m_list);
        item->setData(Qt::UserRole, uint(match.pokemon.index));
    }
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    m_random->setEnabled(m_list->count() > 0);
}

// One of the rows the list shows, each as likely as the others.
void PokemonChooser::selectByChance()
{
    // bounded() needs a range that is not empty.
    if (m_list->count() == 0)
        return;
    // The upper bound is excluded: with 3 rows the draw is 0, 1 or 2, each a valid row.
    m_list->setCurrentRow(int(m_chance.bounded(quint32(m_list->count()))));
    m_list->scrollToItem(m_list->currentItem());
}

void PokemonChooser::pick()
{
    const QListWidgetItem *const item = m_list->currentItem();
    if (!item)
        return;
    // Stored before accept() closes the dialog, so the caller finds it there; Cancel leaves
    // m_picked empty.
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
            // sendEvent() delivers at once and does not take ownership of the event, so the one
            // being filtered can be passed on. Returning true then keeps the search line from
            // handling the key as well.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
