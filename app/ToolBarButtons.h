#pragma once
// The two kinds of buttons the main window's parts add to shared bars: the main tool bar's
// large buttons (icon over caption) and the top panel's small ones.
#include <QStyle>

class QToolBar;
class QToolButton;
class QWidget;

QToolButton *addMainToolBarButton(QToolBar *toolBar, const QString &caption, const QString &hint,
                                  QStyle::StandardPixmap icon, bool enabled);
// Adds a button to a panel that has a layout.
QToolButton *addSmallButton(QWidget *panel, const QString &caption, const QString &hint);
