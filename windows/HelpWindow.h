#pragma once
// THelp: the help window. It is empty, and a top-level window of its own (no owner window), so
// it gets its own task-bar entry; it is shown without blocking.
#include <QWidget>

class THelp : public QWidget
{
    Q_OBJECT
public:
    THelp();
};
