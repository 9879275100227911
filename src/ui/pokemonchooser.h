#ifndef QUENVALE_UI_POKEMONCHOOSER_H
#define QUENVALE_UI_POKEMONCHOOSER_H

#include "ui/pokemoncard.h"

#include <QDialog>
#include <QRandomGenerator>

#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Chooses one of the 151 Pokémon (of a Gold, Silver or Crystal ROM, those
// it takes, as it names them) by its name or Pokédex number for a value
// field: a search line, and below it the Pokémon that match, each row
// reading like "No. 025  Pikachu  (54)" with the number the field takes,
// and beside them the selected Pokémon's picture, name, number and types
// from the ROM. Typing filters the list and selects the best match; Up and
// Down move in the list from the search line; Random selects one of the
// rows shown by chance; Return, OK or a double click picks.
class PokemonChooser : public QDialog
{
    Q_OBJECT

public:
    // Captioned fieldName, shown over window and modal to it, with the row
    // of the species current selected when it is listed; rom is the ROM
    // open in window.
    PokemonChooser(const QString &fieldName, std::optional<quint8> current, const OpenRom &rom, QWidget *window);

    // The species number of the row picked; nothing before a pick.
    std::optional<quint8> picked() const { return m_picked; }

    QLineEdit *searchLine() const { return m_search; }
    QListWidget *list() const { return m_list; }
    PokemonCard *card() const { return m_card; }
    QPushButton *randomButton() const { return m_random; }

    // Makes the draws of Random repeatable; they are seeded by chance
    // otherwise.
    void seedRandom(quint32 seed) { m_chance.seed(seed); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitListToItsRows();
    void showMatches(const QString &query);
    void selectByChance();
    void pick();

    QLineEdit *m_search;
    QListWidget *m_list;
    PokemonCard *m_card;
    QPushButton *m_random;
    QDialogButtonBox *m_buttons;
    OpenRom m_rom;
    QRandomGenerator m_chance{QRandomGenerator::global()->generate()};
    std::optional<quint8> m_picked;
};

#endif
