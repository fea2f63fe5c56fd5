#pragma once
// Answers the modal message boxes a test provokes: a timer polls for the active modal
// QMessageBox, records what it showed and presses the chosen button.
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace gui {

// The class names of every visible dialog or message box of the application.
QStringList visibleDialogs();

struct SeenMessageBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons; // the standard buttons it offered
    int buttonCount = 0;
};

class MessageBoxAnswerer : public QObject
{
public:
    // Presses `answer` on every box that appears while this object lives.
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

    const QList<SeenMessageBox> &seen() const { return m_seen; }
    // Waits (processing events) until `count` boxes were answered; false on time-out.
    bool waitForBoxes(int count = 1, int timeoutMs = 5000);

private:
    void poll();

    QMessageBox::StandardButton m_answer;
    QList<SeenMessageBox> m_seen;
    QTimer m_timer;
};

} // namespace gui
