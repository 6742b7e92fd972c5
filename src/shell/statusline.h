#pragma once

#include <QLabel>
#include <QStringList>

/// The status line: one line of fields with gaps between them. A screen
/// reader finds it as the window's status bar with one child per field, and
/// a change announces only the fields that changed.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    /// Shows the fields joined by gap.
    void setFields(const QStringList &fields, const QString &gap);
    const QStringList &fields() const { return m_fields; }

private:
    QStringList m_fields;
};
