#pragma once

#include "widgets/crlftext.h"
#include "widgets/linesize.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>
#include <optional>

class TypedKeyFilter;

/// A multi-line text box with the text-box contract the program relies on.
///
/// Text, selStart, selLength and selText are counted in the program's text
/// form, where lines are separated by CR LF. Characters the document cannot
/// hold as they are (a lone CR or LF, a paragraph separator) are shown as
/// visible marks and come back unchanged from text(). The font and color
/// setters throw PlatformError for values the view refuses.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    /// Unwrapped: both scroll bars; WordWrapped: the vertical one only.
    enum Wrapping { Unwrapped, WordWrapped };
    explicit TextView(Wrapping wrapping, QWidget *parent = nullptr);

    /// The longest text a paste or drop puts in: a longer one would hold the
    /// window for seconds and take hundreds of megabytes.
    static constexpr qsizetype MaxPasteLength = qsizetype(1) << 20;

    QString text() const;
    /// Replaces the whole text; the caret goes to the start and the undo
    /// history is cleared.
    void setText(const QString &text);
    /// Replaces the text with another version of it, changing only the
    /// stretch where the two differ, as one step the view's undo takes back:
    /// the caret, the selection and the lines in sight stay where they were
    /// in the text around that stretch.
    void replaceText(const QString &text);
    /// Removes the whole text as one edit, which undo brings back.
    void clearAsEdit();
    /// Length of text() without building it.
    int textLength() const;
    /// How lines are measured in the file the text is written to (UTF-8
    /// until set).
    void setLineSizer(LineSizer sizer);
    /// Size of text() in that file, without building it: each line's size is
    /// kept and only the lines a change touched are measured again.
    qint64 storedSize() const;

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString &text);

    QString fontName() const;
    void setFontName(const QString &name);
    /// The size in points the view really uses.
    float fontSize() const;
    void setFontSize(float points);
    bool fontBold() const;
    void setFontBold(bool bold);
    bool fontItalic() const;
    void setFontItalic(bool italic);

    /// Colors as red + 256 * green + 65536 * blue.
    int foreColor() const;
    void setForeColor(int color);
    int backColor() const;
    void setBackColor(int color);

    /// True when the characters at position (in text form) are a CR LF pair.
    bool lineBreakAt(int position) const;
    /// Length (in text form) of the character that starts at position: a
    /// whole grapheme, so a surrogate pair or a letter with its combining
    /// marks counts as one; 2 for a CR LF pair; 0 at the end of the text.
    int characterLengthAt(int position) const;

    /// What every key typed into the view goes through first (none until set).
    void setKeyFilter(TypedKeyFilter *filter) { m_keyFilter = filter; }

signals:
    /// Every change of the text, the program's own assignments included.
    void contentChanged();
    /// A paste or drop was longer than MaxPasteLength: the text is unchanged.
    void pasteRefused();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    /// The code the key filter gives a typed character; false when it
    /// discards it.
    bool passKeyFilter(int &code);
    void typeCharacter(int code, const QString &text);
    void typeCommitted(const QString &text);
    void showComposing(QInputMethodEvent *event);
    void changeFont(const std::function<void(QFont &)> &change);
    void setPaletteColor(QPalette::ColorRole role, int color);
    bool handleEditingKey(QKeyEvent *event);
    void onContentsChange(int position, int removed, int added);
    void keepTypingLineLayout(int position);
    void settleScrollBars();
    void restoreTopLine(const QTextCursor &top, int linesIntoBlock);

    bool m_wrapped;
    bool m_assigning = false;
    bool m_composing = false;
    CrLfText m_text; ///< the text form over document()
    QTextCursor m_typingLine; ///< in the line whose layout keeps its shaping
    mutable std::optional<float> m_usedFontSize; ///< the size the font engine gives, once read
    TypedKeyFilter *m_keyFilter = nullptr;
};
