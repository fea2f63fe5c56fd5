#pragma once
// The information texts at the top of the wizard's and the settings window's pages: a
// borderless, read-only text box on the pale information background.
#include <QString>

class QPlainTextEdit;
class QWidget;

QPlainTextEdit *makeInfoText(const QString &text, QWidget *parent, int lines = 3);
