// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <new>

namespace platform {

// Where an unexpected failure happened: the window, the command handler and the number
// of the handler's statement that failed (or that called the routine that failed).
struct ErrorContext
{
    QString form;
    QString handler;
    int statement = 0;
};

// Receives the reports of unexpected failures. The window shows each as a modal box,
// the command line prints it, tests record it. A report returns only once it has been
// acknowledged, so reports arrive and are seen in the order they happen.
class ErrorSink
{
public:
    virtual ~ErrorSink() = default;
    virtual void report(const ErrorContext &where, const QString &description) = 0;
};

// An unexpected failure of one statement, carrying the text that describes it.
class Failure : public std::exception
{
public:
    explicit Failure(QString description)
        : m_description(std::move(description))
        , m_utf8(m_description.toUtf8())
    {}
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

// The description of any exception, for a report: a Failure's own text, and for the
// others the words of the library that threw (a failed allocation in plain words).
inline QString exceptionDescription(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        return failure.description();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &other) {
        return QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace platform
