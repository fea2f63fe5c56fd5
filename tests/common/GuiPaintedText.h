#pragma once
// The texts a widget draws, exactly as drawn (after a view shortened them to fit): the widget is
// rendered into a paint device that records each piece of text instead of drawing it.
#include <QStringList>

class QWidget;

namespace guitest {

QStringList paintedTexts(QWidget *widget);

} // namespace guitest
