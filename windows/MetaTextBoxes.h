#pragma once
// The project's two META text boxes side by side under their labels, as the wizard and the
// settings window both show them.
class QHBoxLayout;
class QPlainTextEdit;
class QWidget;

struct MetaTextBoxes
{
    QPlainTextEdit *keywords = nullptr;    // "META - Keywords:"
    QPlainTextEdit *description = nullptr; // "META - Description:"
    QHBoxLayout *layout = nullptr;
};

MetaTextBoxes makeMetaTextBoxes(QWidget *page);
