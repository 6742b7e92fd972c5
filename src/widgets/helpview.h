#pragma once

#include <QList>
#include <QTextEdit>

class HelpTarget;

/// The help text inside the help window: read-only, with a caret the arrow
/// keys move, so that a screen reader reads it line by line. Tab and
/// Shift+Tab make the next or previous link current (marked, the caret at its
/// start) and a screen reader names it; Return follows the current link: the
/// caret goes to the start of its topic's heading, which becomes current and
/// is read, and Down reads on in the topic. A click on a link follows it too. Its links and headings are
/// there for a screen reader by name as well.
class HelpView : public QTextEdit {
    Q_OBJECT
public:
    explicit HelpView(QWidget *parent = nullptr);
    /// Shows html (the help file) with the caret at its start.
    void showHtml(const QString &html);
    /// Shows a plain notice instead.
    void showNotice(const QString &text);
    /// The link or heading last reached by Tab or a link, until the caret moves.
    HelpTarget *current() const { return m_current; }

signals:
    /// A link that leads out of the help text (not to a topic) was followed.
    void outsideLinkFollowed(const QString &href);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// A click on a link (pressed and released on it) follows it, as Return does.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createTargets();
    void selectLink(bool next);
    void follow(const QString &href);
    void setCurrent(HelpTarget *target);

    QList<HelpTarget *> m_targets;
    HelpTarget *m_current = nullptr;
    QString m_pressedLink;
};
