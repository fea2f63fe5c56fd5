/*
 * Names the application; Qt derives standard data paths from that name.
 */
#include "QuorvaneApplication.h"

QuorvaneApplication::QuorvaneApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvane"));
}
