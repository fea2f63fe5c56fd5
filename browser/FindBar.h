#pragma once
// The find bar over a page: a search text with next and previous and the number of matches,
// over the engine's own find. Escape closes it and takes the marks away.
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QWebEnginePage;
class QWebEngineFindTextResult;

class FindBar : public QWidget
{
public:
    FindBar(QWebEnginePage *page, QWidget *parent);

    // Shows the bar with its text selected and focused.
    void open();
    void close();
    void findNext();
    void findPrevious();

    QLineEdit *FindText = nullptr;
    QToolButton *NextButton = nullptr;
    QToolButton *PreviousButton = nullptr;
    QToolButton *CloseButton = nullptr;
    QLabel *MatchCount = nullptr; // "2 of 5", "No matches", or empty without a search text

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void find(bool backward);
    void showResult(const QWebEngineFindTextResult &result);

    QWebEnginePage *m_page;
};
