/*
 * Gives the otherwise empty help window its title and starting size.
 */
#include "HelpWindow.h"

THelp::THelp() : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Help"));
    resize(400, 300);
}
