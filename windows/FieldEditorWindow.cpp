/*
 * Edits one text that has single line feeds inside the box and CR LF breaks outside it. setText()
 * and text() convert between the two, and the count adds one for each break so that it matches the
 * stored length. Fill the box before showing the dialog; the count stays blank from then until the
 * first change.
 */
#include "FieldEditorWindow.h"

#include "PlainTextFile.h"
#include "StandardErrorBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

int storedCharacterCount(const QString &boxText)
{
    // "a\nb" has size 3 and one break, so it counts 4, the length of "a\r\nb".
    return int(boxText.size() + boxText.count(QLatin1Char('\n')));
}

TfieldEditor::TfieldEditor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Field Editor"));
    setModal(true);
    resize(520, 320);
    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    lblCount = new QLabel(this);
    lblCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setAutoDefault(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(lblCount, 1);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text, 1);
    layout->addLayout(bar);

    connect(Text, &QPlainTextEdit::textChanged, this, guarded([this] { TextChange(); }));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfieldEditor::clearText()
{
    Text->clear();
}

void TfieldEditor::setText(const QString &text)
{
    // The box keeps lines; stored CR LF pairs become single breaks in it.
    QString boxText = text;
    // Pairs go first: replacing lone CRs before them would turn each CR LF into two breaks.
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    boxText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text->setPlainText(boxText);
}

QString TfieldEditor::text() const
{
    return PlainTextFile::withCrLfBreaks(Text->toPlainText());
}

QString TfieldEditor::countCaption() const
{
    return lblCount->text();
}

void TfieldEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Filling the box before the show has already raised textChanged and set a count, which is
    // removed here.
    lblCount->clear();
    Text->setFocus();
}

void TfieldEditor::TextChange()
{
    lblCount->setText(
        QStringLiteral(" char.count: %1").arg(storedCharacterCount(Text->toPlainText())));
}
