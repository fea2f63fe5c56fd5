#pragma once
// The one exception type of the program: it carries the user-facing message that ends up in
// the standard error box (or on stderr for quorvane-cli).
#include <QString>
#include <stdexcept>

class QuorvaneError : public std::runtime_error
{
public:
    explicit QuorvaneError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A refusal of something the user typed or chose (a project name, say): the window that asked
// shows the message and lets the user correct the input, where other failures end the action.
class InputRefused : public QuorvaneError
{
public:
    using QuorvaneError::QuorvaneError;
};
