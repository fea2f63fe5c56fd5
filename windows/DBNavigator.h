#pragma once
// DBNavigator: the navigator bar over a RecordTable (first, prior, next, last, insert, delete,
// edit, post, cancel, refresh). Each window chooses which buttons it shows; buttons are enabled
// as the table's state allows. Detached (no table), every button is disabled.
#include <QFlags>
#include <QHash>
#include <QWidget>

class QToolButton;
class RecordTable;

class DBNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button {
        First = 0x1,
        Prior = 0x2,
        Next = 0x4,
        Last = 0x8,
        Insert = 0x10,
        Delete = 0x20,
        Edit = 0x40,
        Post = 0x80,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons Moves = Buttons(First | Prior | Next | Last);
    static constexpr Buttons Editing =
        Buttons(First | Prior | Next | Last | Insert | Delete | Edit | Post | Cancel);

    explicit DBNavigator(QWidget *parent = nullptr, Buttons shown = Editing);

    void setTable(RecordTable *table);
    RecordTable *table() const { return m_table; }
    void setVisibleButtons(Buttons shown);
    QToolButton *button(Button which) const { return m_buttons.value(which); }
    // Runs a button's action as a click does.
    void click(Button which);

Q_SIGNALS:
    // Refresh asks the owner to reload the table; the navigator has no file of its own.
    void refreshRequested();

private:
    void addButton(Button which, const QString &text, const QString &hint);
    void updateButtons();

    RecordTable *m_table = nullptr;
    Buttons m_shown;
    QHash<int, QToolButton *> m_buttons;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(DBNavigator::Buttons)
