#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

/// Qt reports text removed from an editor to screen readers as blanks, since
/// the text is gone by the time it reports. RemovedText keeps a copy of the
/// editor's text so the report carries the characters really removed (the
/// character typed over in overwrite mode, a deleted word).
class RemovedText : public QObject {
    Q_OBJECT
public:
    /// Starts tracking editor; the tracker lives as its child.
    static void track(QPlainTextEdit *editor);
    /// The editor's text before the change that is being reported; empty
    /// when no copy was kept (no screen reader was listening).
    const QString &before() const { return m_text; }
    bool hasCopy() const { return m_hasCopy; }

    ~RemovedText() override;

private:
    class Activation;

    explicit RemovedText(QPlainTextEdit *editor);
    void onContentsChange(int position, int removed, int added);
    /// Starts or stops keeping the copy as a screen reader comes or goes.
    void follow(bool listening);
    static void installHandler();

    QPlainTextEdit *m_editor;
    QString m_text; ///< the document's text as it was before the change under way
    bool m_hasCopy = false; ///< m_text follows the document
};
