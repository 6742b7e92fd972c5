#pragma once

#include "values/messagebox.h"
#include "values/platformerror.h"

#include <QString>

class MessageBoxes;

/// The main window's message boxes: all share one title, and a failing
/// operation is reported as its description followed by ".".
class Messages {
public:
    explicit Messages(MessageBoxes &boxes)
        : m_boxes(boxes)
    {
    }

    void setTitle(const QString &title) { m_title = title; }
    /// The program has ended: nobody is there to answer. Later boxes are not
    /// shown, and their answer is the one that changes nothing (Cancel, No).
    void silence() { m_silent = true; }
    const QString &title() const { return m_title; }

    /// Shows text with the buttons and icon of type; returns the answer.
    int show(const QString &text, int type) const;
    /// "<description>." with an exclamation mark and OK.
    void report(const QString &description) const;
    /// Runs op; a PlatformError is reported and the caller goes on.
    template <typename Op> void reportAndContinue(Op op) const
    {
        try {
            op();
        } catch (const PlatformError &e) {
            report(e.description());
        }
    }

private:
    MessageBoxes &m_boxes;
    QString m_title;
    bool m_silent = false;
};
