#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>

class Clock;
class SystemInfo;

/// The status line below the text: the active view's font and size, the
/// date, the time, the free resources, the cursor mode and the word-wrap
/// state, each field apart from the next by the status gap (wider while the
/// window is maximised; narrower, and in a smaller font at last, where the
/// line would not fit the panel whole). The date, time and free resources are read from the
/// platform each time the line is built. A screen reader finds it as the
/// window's status bar with one child per field; a change announces only the
/// fields that changed.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(const Clock &clock, const SystemInfo &system, QWidget *parent);

    void setTextFont(const QString &name, float size);
    /// "Insert" or "Over ".
    void setCursorMode(const QString &mode);
    /// "On " or "Off".
    void setWordWrap(const QString &state);
    void setMaximised(bool maximised);
    /// Spaces between two fields in a window that is not maximised.
    void setGap(int spaces) { m_gap = spaces; }
    int gap() const { return m_gap; }

    /// Builds the line from the fields and the platform's clock and shows it.
    void refresh();
    /// The fields as last shown, in order, with their own blanks.
    const QStringList &fields() const { return m_fields; }

private:
    void showFields(const QStringList &fields, int gap);
    /// The fields joined by gaps of gap blanks, or fewer, in the font that
    /// shows the line whole within the panel; sets that font.
    QString fittedLine(const QStringList &fields, int gap);
    /// The width the line's text has within the panel's visible part.
    int textRoom() const;

    const Clock &m_clock;
    const SystemInfo &m_system;
    QFont m_baseFont;
    QString m_fontName;
    float m_fontSize = 0;
    QString m_cursorMode;
    QString m_wordWrap;
    bool m_maximised = false;
    int m_gap = 5;
    QStringList m_fields;
};
