#pragma once
// The message of the QuorvaneError an action throws, or "<no error>" when it throws none.
#include "QuorvaneError.h"

#include <QString>
#include <functional>

namespace testfiles {

inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const QuorvaneError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace testfiles
