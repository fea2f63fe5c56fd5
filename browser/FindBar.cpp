#include "FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

FindBar::FindBar(QWebEnginePage *page, QWidget *parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("FindBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Find:"), this));
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    layout->addWidget(FindText, 1);
    PreviousButton = new QToolButton(this);
    PreviousButton->setText(QStringLiteral("Previous"));
    NextButton = new QToolButton(this);
    NextButton->setText(QStringLiteral("Next"));
    MatchCount = new QLabel(this);
    MatchCount->setObjectName(QStringLiteral("MatchCount"));
    CloseButton = new QToolButton(this);
    CloseButton->setText(QStringLiteral("Close"));
    for (QWidget *w : {static_cast<QWidget *>(PreviousButton), static_cast<QWidget *>(NextButton),
                       static_cast<QWidget *>(MatchCount), static_cast<QWidget *>(CloseButton)})
        layout->addWidget(w);

    connect(FindText, &QLineEdit::textChanged, this, [this] { find(false); });
    connect(FindText, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(NextButton, &QToolButton::clicked, this, [this] { findNext(); });
    connect(PreviousButton, &QToolButton::clicked, this, [this] { findPrevious(); });
    connect(CloseButton, &QToolButton::clicked, this, [this] { close(); });
    connect(m_page, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) { showResult(result); });
    hide();
}

void FindBar::open()
{
    show();
    FindText->selectAll();
    FindText->setFocus();
}

void FindBar::close()
{
    hide();
    m_page->findText(QString()); // takes the marks away
    MatchCount->clear();
}

void FindBar::findNext()
{
    find(false);
}

void FindBar::findPrevious()
{
    find(true);
}

void FindBar::find(bool backward)
{
    if (FindText->text().isEmpty()) {
        m_page->findText(QString());
        MatchCount->clear();
        return;
    }
    m_page->findText(FindText->text(),
                     backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void FindBar::showResult(const QWebEngineFindTextResult &result)
{
    if (FindText->text().isEmpty())
        return;
    MatchCount->setText(
        result.numberOfMatches() == 0
            ? QStringLiteral("No matches")
            : QStringLiteral("%1 of %2").arg(result.activeMatch()).arg(result.numberOfMatches()));
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
