#pragma once

#include <QWidget>

/// A place in the help text a screen reader can reach by name: a link (it
/// follows when pressed) or a heading. It takes no room on the screen; the
/// help window shows the text itself.
class HelpTarget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Link, Heading };
    HelpTarget(Kind kind, const QString &name, int position, const QString &href, QWidget *parent);

    Kind kind() const { return m_kind; }
    /// Where it starts in the document.
    int position() const { return m_position; }
    QString href() const { return m_href; }
    /// A link's length in the document.
    int length() const { return m_length; }
    void setLength(int length) { m_length = length; }
    /// The link a reader moved to with Tab, or the heading a followed link
    /// led to.
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);

signals:
    void followed(const QString &href);

private:
    Kind m_kind;
    int m_position;
    int m_length = 0;
    QString m_href;
    bool m_current = false;
};
