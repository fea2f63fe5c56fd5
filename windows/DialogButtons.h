#pragma once
// The bottom button row of the secondary windows, on QDialogButtonBox: the window names its
// buttons (caption, role, side) and gets each one back in its own member.
#include <QDialogButtonBox>
#include <QString>

#include <initializer_list>

class QDialog;
class QPushButton;
class QWidget;

namespace DialogButtons {

enum class Side {
    Right, // with the row's other buttons at the right edge
    Left,  // apart from them, at the left edge (a wizard's Cancel, a manager's tools)
};

struct Button
{
    QPushButton *&member; // receives the created button
    QString caption;
    QDialogButtonBox::ButtonRole role;
    Side side = Side::Right;
};

// Creates the window's button row; the window adds it to its layout. Each side keeps the order
// of the roles as Windows arranges them (the program's own order), whatever the desktop prefers:
// the action-role buttons in the order given, then the reject-role one.
// Roles: ActionRole for a button that runs a handler of the window (the handler decides whether
// the window closes: a refused "Open" or "Finish" keeps it open); RejectRole for the button
// that closes the window as Cancel does (the row connects it to reject()). No button answers
// Enter unless the window makes one the default itself; an accept-role button would, because
// the box makes the first of them the default on showing.
QWidget *make(QDialog *window, std::initializer_list<Button> buttons);

} // namespace DialogButtons
