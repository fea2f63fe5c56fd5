#pragma once
// TfieldEditor: the modal editor for one long text value, with a live character count. The
// caller sets the caption, clears or fills the text, runs it and on OK reads the text with its
// line breaks as CR LF.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfieldEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TfieldEditor(QWidget *parent = nullptr);

    void clearText();
    void setText(const QString &text);
    // The whole text, line breaks as CR LF.
    QString text() const;
    // The count caption below the text box.
    QString countCaption() const;

    QPlainTextEdit *Text = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TextChange();
};

// The character count of a text box's text as the caption shows it: every line break counts
// two, as it is stored as CR LF.
int storedCharacterCount(const QString &boxText);
