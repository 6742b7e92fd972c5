#pragma once

#include <QString>
#include <stdexcept>

/// The one error a failing platform operation raises. Handlers that report and
/// continue show description() followed by ".".
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString &description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

/// The error of a setter given a value it refuses.
[[noreturn]] inline void throwInvalidValue()
{
    throw PlatformError(QStringLiteral("Invalid property value"));
}

/// Runs op; a PlatformError is ignored: for steps whose failure has no effect.
template <typename Op> void ignoreErrors(Op op)
{
    try {
        op();
    } catch (const PlatformError &) {
    }
}
