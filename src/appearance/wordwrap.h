#pragma once

#include <QString>

#include <functional>

class Messages;
class QAction;
class TextViews;

/// Word Wrap and Left Justify. Word wrap switches the active view between
/// the unwrapped and the wrapped one, carrying text, font and colors across;
/// left justify drops the strip left of the text. Both check marks live on
/// their menu items.
class WordWrap {
public:
    /// layOut re-runs the window's resize layout; setWindowBackColor gives
    /// the window the new view's background (it may throw PlatformError).
    WordWrap(TextViews &views, const Messages &messages, QAction &wordWrapAction, QAction &leftJustifyAction,
        std::function<void()> layOut, std::function<void(int)> setWindowBackColor);

    /// Word wrap as a start finds it: the wrapped view shown instead of the
    /// other when wrapped.
    void start(bool wrapped);
    /// The Word Wrap command.
    void toggleWordWrap();
    /// Word wrap's word on the status line: "On " or "Off" ("" before start).
    const QString &tag() const { return m_tag; }
    /// The Left Justify command.
    void toggleLeftJustify();

private:
    TextViews &m_views;
    const Messages &m_messages;
    QAction &m_wordWrapAction;
    QAction &m_leftJustifyAction;
    std::function<void()> m_layOut;
    std::function<void(int)> m_setWindowBackColor;
    QString m_tag;
};
