#pragma once

#include <QString>

#include <optional>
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

/// What a step whose failure is expected came to: done, or why not (a
/// PlatformError's description). The caller decides whether a user must
/// hear of it.
class Attempt {
public:
    static Attempt done() { return Attempt(); }
    static Attempt failed(const QString &why)
    {
        Attempt result;
        result.m_why = why;
        return result;
    }
    explicit operator bool() const { return !m_why; }
    /// Why it was not done; only for a failed one.
    const QString &why() const { return *m_why; }

private:
    std::optional<QString> m_why;
};

/// Runs op; a PlatformError it raises is the failed result.
template <typename Op> [[nodiscard]] Attempt attempt(Op op)
{
    try {
        op();
        return Attempt::done();
    } catch (const PlatformError &e) {
        return Attempt::failed(e.description());
    }
}

/// Runs op; a PlatformError is ignored: for steps whose failure has no effect.
template <typename Op> void ignoreErrors(Op op)
{
    try {
        op();
    } catch (const PlatformError &) {
    }
}
