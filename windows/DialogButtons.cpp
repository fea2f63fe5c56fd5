#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace DialogButtons {

namespace {

QDialogButtonBox *makeBox(QDialog *window, QWidget *parent)
{
    auto *box = new QDialogButtonBox(parent);
    // 0 is QDialogButtonBox::WinLayout.
    box->setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: 0; }"));
    QObject::connect(box, &QDialogButtonBox::rejected, window, &QDialog::reject);
    return box;
}

void addTo(QDialogButtonBox *box, const Button &button)
{
    button.member = box->addButton(button.caption, button.role);
    button.member->setAutoDefault(false);
}

} // namespace

QWidget *make(QDialog *window, std::initializer_list<Button> buttons)
{
    bool anyLeft = false;
    for (const Button &button : buttons)
        anyLeft = anyLeft || button.side == Side::Left;
    if (!anyLeft) {
        QDialogButtonBox *box = makeBox(window, window);
        for (const Button &button : buttons)
            addTo(box, button);
        return box;
    }

    // Two boxes in a row: the left one only as wide as its buttons, the right one taking the rest.
    auto *row = new QWidget(window);
    QDialogButtonBox *left = makeBox(window, row);
    left->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    for (const Button &button : buttons) {
        if (button.side == Side::Left)
            addTo(left, button);
    }
    QDialogButtonBox *right = makeBox(window, row);
    for (const Button &button : buttons) {
        if (button.side == Side::Right)
            addTo(right, button);
    }
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addWidget(right, 1);
    return row;
}

} // namespace DialogButtons
