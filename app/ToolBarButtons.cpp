#include "ToolBarButtons.h"

#include <QLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int MainButtonWidth = 66;
constexpr int MainButtonHeight = 37;
} // namespace

QToolButton *addMainToolBarButton(QToolBar *toolBar, const QString &caption, const QString &hint,
                                  QStyle::StandardPixmap icon, bool enabled)
{
    auto *button = new QToolButton(toolBar);
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption.trimmed() : hint);
    button->setIcon(toolBar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(MainButtonWidth, MainButtonHeight); // wider for long captions
    button->setEnabled(enabled);
    toolBar->addWidget(button);
    return button;
}

QToolButton *addSmallButton(QWidget *panel, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(panel);
    button->setText(caption);
    button->setToolTip(hint);
    panel->layout()->addWidget(button);
    return button;
}
