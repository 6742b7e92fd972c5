#pragma once

#include <QPlainTextDocumentLayout>

/// The plain text layout of an unwrapped view, whose width (the horizontal
/// scroll range) grows and shrinks in steps rather than with every character.
///
/// Typing at the end of the widest line, once it is wider than the view,
/// would otherwise change the scroll bar's range with every key and lay out
/// and repaint the bar each time. The caret is kept in view as before: only
/// the range past the end of the widest line grows.
class ScrollWidthLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit ScrollWidthLayout(QTextDocument *document);

    /// The width of the view the text is shown in; 0 (a wrapped view) keeps
    /// the width exact.
    void setViewWidth(int pixels);
    QSizeF documentSize() const override;

private:
    int m_viewWidth = 0;
};
