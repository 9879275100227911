#ifndef QUENVALE_UI_POKEMONCHOOSER_H
#define QUENVALE_UI_POKEMONCHOOSER_H

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// Chooses one of the 151 Pokémon by its name or Pokédex number for a value
// field: a search line, and below it the Pokémon that match, each row
// reading like "No. 025  Pikachu  (54)" with the number the field takes.
// Typing filters the list and selects the best match; Up and Down move in
// the list from the search line; Return, OK or a double click picks.
class PokemonChooser : public QDialog
{
    Q_OBJECT

public:
    // Captioned fieldName, shown over window and modal to it, with the row
    // of the species current selected when it is listed.
    PokemonChooser(const QString &fieldName, std::optional<quint8> current, QWidget *window);

    // The species number of the row picked; nothing before a pick.
    std::optional<quint8> picked() const { return m_picked; }

    QLineEdit *searchLine() const { return m_search; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMatches(const QString &query);
    void pick();

    QLineEdit *m_search;
    QListWidget *m_list;
    QDialogButtonBox *m_buttons;
    std::optional<quint8> m_picked;
};

#endif
