#include "ProgressWindow.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

Tfrm_progressbar::Tfrm_progressbar(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frm_progressbar"));
    setWindowTitle(QStringLiteral("Loading Project..."));
    setModal(false);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    resize(320, 60);
}

void Tfrm_progressbar::begin(const QString &caption, int maximum)
{
    setWindowTitle(caption);
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    centreOnParent();
    show();
    // Let the window paint before the caller's work blocks the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_progressbar::setPosition(int position)
{
    m_bar->setValue(position);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_progressbar::stepIt()
{
    setPosition(m_bar->value() + 1);
}

void Tfrm_progressbar::finish()
{
    close();
}

ProjectProgress Tfrm_progressbar::progress()
{
    ProjectProgress p;
    p.begin = [this](const QString &caption, int maximum) { begin(caption, maximum); };
    p.setPosition = [this](int position) { setPosition(position); };
    p.end = [this] { finish(); };
    return p;
}

void Tfrm_progressbar::centreOnParent()
{
    if (QWidget *owner = parentWidget()) {
        const QPoint centre = owner->window()->geometry().center();
        move(centre - QPoint(width() / 2, height() / 2));
    }
}
