#include "widgets/textview.h"

#include "values/colorvalue.h"
#include "values/fontproperties.h"
#include "values/linebreak.h"
#include "values/platformerror.h"
#include "widgets/keycodes.h"
#include "widgets/removedtext.h"
#include "widgets/scrollwidthlayout.h"
#include "widgets/typedkeyfilter.h"
#include "widgets/viewkeys.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

/// view's own document, laid out with a stepped width.
QTextDocument &documentWithScrollWidthLayout(QPlainTextEdit &view)
{
    auto *document = new QTextDocument(&view);
    document->setDocumentLayout(new ScrollWidthLayout(document));
    view.setDocument(document);
    return *document;
}

} // namespace

TextView::TextView(Wrapping wrapping, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_wrapped(wrapping == WordWrapped)
    , m_text(documentWithScrollWidthLayout(*this))
{
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    setLineWrapMode(m_wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(m_wrapped ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(false); // every paste goes through the Edit menu
    connect(document(), &QTextDocument::contentsChange, this, &TextView::onContentsChange);
    m_typingLine = QTextCursor(document());
    settleScrollBars();
    RemovedText::track(this);
}

// ---- text in CR LF form ----

QString TextView::text() const
{
    return m_text.text();
}

int TextView::textLength() const
{
    return m_text.length();
}

void TextView::setLineSizer(LineSizer sizer)
{
    m_text.setLineSizer(std::move(sizer));
}

qint64 TextView::storedSize() const
{
    return m_text.storedSize();
}

void TextView::setText(const QString &text)
{
    m_assigning = true;
    // An assignment starts a new text and a new history: undo never brings
    // back what the view held before (a stale copy from the other view, say),
    // and the document lets go of the old characters, which it otherwise
    // keeps for as long as it lives.
    document()->clear();
    // The caret stays at the start while the text goes in after it: moved
    // there afterwards from the end, it would have the whole text laid out.
    QTextCursor caret(document());
    caret.setKeepPositionOnInsert(true);
    setTextCursor(caret);
    // Nothing of the fill is recorded for undo: it would be dropped at once.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    CrLfText::insert(cursor, text);
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
    m_assigning = false;
    setTextCursor(QTextCursor(document()));
    emit contentChanged();
}

namespace {

/// True when position falls inside a CR LF pair or a surrogate pair of text.
bool splitsCharacter(const QString &text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return false;
    return (text[position - 1] == QLatin1Char('\r') && text[position] == QLatin1Char('\n'))
        || (text[position - 1].isHighSurrogate() && text[position].isLowSurrogate());
}

} // namespace

void TextView::replaceText(const QString &text)
{
    const QString old = m_text.text();
    // The stretch that differs: what both versions start and end with stays.
    const qsizetype shorter = std::min(old.size(), text.size());
    qsizetype start = 0;
    while (start < shorter && old[start] == text[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && old[old.size() - 1 - end] == text[text.size() - 1 - end])
        ++end;
    while (splitsCharacter(old, start) || splitsCharacter(text, start))
        --start;
    while (splitsCharacter(old, old.size() - end) || splitsCharacter(text, text.size() - end))
        --end;
    if (start == old.size() && old.size() == text.size())
        return;
    // The first line in sight is held by a cursor, which the document moves
    // with the change like the caret.
    QTextCursor top(firstVisibleBlock());
    const int linesIntoBlock = verticalScrollBar()->value() - firstVisibleBlock().firstLineNumber();
    m_assigning = true;
    QTextCursor change(document());
    change.setPosition(m_text.toDocumentPosition(int(start), false));
    change.setPosition(m_text.toDocumentPosition(int(old.size() - end), false), QTextCursor::KeepAnchor);
    change.beginEditBlock();
    change.removeSelectedText();
    CrLfText::insert(change, text.mid(start, text.size() - end - start));
    change.endEditBlock();
    m_assigning = false;
    restoreTopLine(top, linesIntoBlock);
    emit contentChanged();
}

void TextView::restoreTopLine(const QTextCursor &top, int linesIntoBlock)
{
    const QTextBlock block = top.block();
    const int lines = block.layout() ? block.layout()->lineCount() : 1;
    verticalScrollBar()->setValue(
        block.firstLineNumber() + std::clamp(linesIntoBlock, 0, std::max(lines - 1, 0)));
}

void TextView::clearAsEdit()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

int TextView::selStart() const
{
    return m_text.toTextPosition(textCursor().selectionStart());
}

int TextView::selLength() const
{
    const QTextCursor c = textCursor();
    return m_text.toTextPosition(c.selectionEnd()) - m_text.toTextPosition(c.selectionStart());
}

void TextView::setSelStart(int start)
{
    // Like a text box: the caret moves to start and nothing stays selected.
    QTextCursor c = textCursor();
    c.setPosition(m_text.toDocumentPosition(qBound(0, start, textLength()), false));
    setTextCursor(c);
}

void TextView::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startText = m_text.toTextPosition(start);
    const int endText = qBound(startText, startText + qMax(0, length), textLength());
    c.setPosition(start);
    c.setPosition(m_text.toDocumentPosition(endText, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TextView::selText() const
{
    const QTextCursor c = textCursor();
    return m_text.textOfRange(c.selectionStart(), c.selectionEnd());
}

void TextView::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    CrLfText::insert(c, text);
    c.endEditBlock();
    setTextCursor(c);
}

bool TextView::lineBreakAt(int position) const
{
    return m_text.lineBreakAt(position);
}

int TextView::characterLengthAt(int position) const
{
    return m_text.characterLengthAt(position);
}

// ---- font and colors ----

QString TextView::fontName() const
{
    return font().family();
}

void TextView::changeFont(const std::function<void(QFont &)> &change)
{
    QFont f = font();
    change(f);
    setFont(f);
}

void TextView::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throwInvalidValue();
    changeFont([&](QFont &f) { f.setFamily(name); });
}

float TextView::fontSize() const
{
    // Read from the font engine once per font: the status line asks at every
    // refresh.
    if (!m_usedFontSize)
        m_usedFontSize = float(QFontInfo(font()).pointSizeF());
    return *m_usedFontSize;
}

void TextView::setFontSize(float points)
{
    if (!(points > 0) || points > MaxFontPoints)
        throwInvalidValue();
    changeFont([&](QFont &f) { f.setPointSizeF(points); });
}

bool TextView::fontBold() const
{
    return font().bold();
}

void TextView::setFontBold(bool bold)
{
    changeFont([&](QFont &f) { f.setBold(bold); });
}

bool TextView::fontItalic() const
{
    return font().italic();
}

void TextView::setFontItalic(bool italic)
{
    changeFont([&](QFont &f) { f.setItalic(italic); });
}

int TextView::foreColor() const
{
    return colorValue(palette().color(QPalette::Text));
}

void TextView::setPaletteColor(QPalette::ColorRole role, int color)
{
    const QColor c = colorFromValue(color);
    QPalette p = palette();
    p.setColor(role, c);
    setPalette(p);
}

void TextView::setForeColor(int color)
{
    setPaletteColor(QPalette::Text, color);
}

int TextView::backColor() const
{
    return colorValue(palette().color(QPalette::Base));
}

void TextView::setBackColor(int color)
{
    setPaletteColor(QPalette::Base, color);
}

// ---- events ----

void TextView::onContentsChange(int position, int removed, int added)
{
    keepTypingLineLayout(position + added);
    if (!m_assigning && !m_composing && (removed != 0 || added != 0))
        emit contentChanged();
}

void TextView::keepTypingLineLayout(int position)
{
    // The line a change ends in (where typing goes on) keeps the shaping of
    // its layout for the caret placement and the painting that follow, which
    // would otherwise shape the whole line twice more per key: most of a
    // key's time in a long wrapped paragraph. Only that line keeps it; the
    // one typed in before lets it go when it is painted next.
    QTextBlock line = document()->findBlock(position);
    if (!line.isValid())
        line = document()->lastBlock();
    const QTextBlock before = m_typingLine.block();
    if (before.isValid() && before != line)
        before.layout()->setCacheEnabled(false);
    line.layout()->setCacheEnabled(true);
    m_typingLine.setPosition(line.position());
}

void TextView::settleScrollBars()
{
    // Bars that are always on (or always off) need no new layout of the
    // scroll area when their range changes, yet it lays them out again after
    // every change of a range, and that raises both bars and repaints them:
    // typing in the widest line, when it is wider than the view, repainted
    // the unchanged vertical bar on every key. Bars of a style that shows
    // them only while there is something to scroll keep that layout.
    // The layout is the scroll area's private slot _q_showOrHideScrollBars, a
    // Qt 6.4 internal: TextViewTest::typingRepaintsNoUnchangedScrollBar fails
    // should a Qt release rename it.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
        if (bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
            connect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()),
                Qt::QueuedConnection);
    }
}

void TextView::resizeEvent(QResizeEvent *event)
{
    // The layout learns the view's new width before the view lays itself out
    // anew; the scroll area has sized the viewport already.
    if (auto *layout = qobject_cast<ScrollWidthLayout *>(document()->documentLayout()))
        layout->setViewWidth(m_wrapped ? 0 : viewport()->width());
    QPlainTextEdit::resizeEvent(event);
}

void TextView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        settleScrollBars();
    if (event->type() == QEvent::FontChange)
        m_usedFontSize.reset();
}

bool TextView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (ViewKeys::isMenuShortcut(key) && !ViewKeys::isEditingKey(key)) {
            event->ignore(); // let the window's shortcut run
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

bool TextView::handleEditingKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        if (mods == Qt::ShiftModifier)
            cut();
        else if (mods == Qt::NoModifier)
            QPlainTextEdit::keyPressEvent(event); // the selection or the next character
        return true; // Ctrl+Delete and the rest delete nothing
    case Qt::Key_Insert:
        if (mods == Qt::ControlModifier)
            copy();
        else if (mods == Qt::ShiftModifier)
            paste();
        return true; // plain Insert does nothing in the view
    case Qt::Key_Backspace:
        // Undone here, not left to Qt's key bindings, which follow the
        // desktop's theme: the Edit menu's Undo sends this key, so it undoes
        // on every desktop.
        if (mods == Qt::AltModifier) {
            undo();
            return true;
        }
        return false;
    default: return false;
    }
}

bool TextView::passKeyFilter(int &code)
{
    if (m_keyFilter)
        code = m_keyFilter->characterToType(*this, code);
    if (code == 0)
        return false;
    // Plain typing never carries a mark's format on.
    QTextCharFormat clean = currentCharFormat();
    if (CrLfText::removeSign(clean))
        setCurrentCharFormat(clean);
    return true;
}

void TextView::keyPressEvent(QKeyEvent *event)
{
    if (m_keyFilter)
        m_keyFilter->keyWentDown(*this, virtualKey(event->key()), shiftState(event->modifiers()));

    if (handleEditingKey(event)) {
        event->accept();
        return;
    }
    if (ViewKeys::isMenuShortcut(event)) {
        event->ignore();
        return;
    }
    int keyAscii = ViewKeys::typedCode(event);
    if (keyAscii == 0) {
        if (ViewKeys::isNavigationKey(event))
            QPlainTextEdit::keyPressEvent(event);
        else
            event->ignore();
        return;
    }

    const int typed = keyAscii;
    if (!passKeyFilter(keyAscii)) {
        event->accept();
        return;
    }
    // Enter always makes a CR LF line break (Qt would make Shift+Enter a line
    // separator), and a changed code types the new character.
    if (keyAscii == KeyCode::Enter || keyAscii == KeyCode::Tab || keyAscii != typed) {
        typeCharacter(keyAscii, QString());
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        showComposing(event);
        return;
    }
    // The text being composed goes away first, so that the committed text is
    // typed at the caret like keys.
    QInputMethodEvent clearPreedit;
    showComposing(&clearPreedit);
    if (event->replacementLength() > 0) {
        QTextCursor c = textCursor();
        c.clearSelection();
        c.setPosition(qMax(0, c.position() + event->replacementStart()));
        c.setPosition(qMin(c.position() + event->replacementLength(), document()->characterCount() - 1),
            QTextCursor::KeepAnchor);
        setTextCursor(c);
        if (event->commitString().isEmpty())
            textCursor().removeSelectedText();
    }
    typeCommitted(event->commitString());
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        showComposing(&preedit);
    }
    event->accept();
}

void TextView::showComposing(QInputMethodEvent *event)
{
    // What is being composed is shown in the view but is not its text yet.
    m_composing = true;
    QPlainTextEdit::inputMethodEvent(event);
    m_composing = false;
}

void TextView::typeCommitted(const QString &text)
{
    // Each character (a letter with its accents counts as one) passes the
    // key filter as a typed key would.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype from = 0, to; (to = graphemes.toNextBoundary()) != -1; from = to) {
        const QString character = text.mid(from, to - from);
        const uint first = character.toUcs4().value(0);
        int code = ViewKeys::committedCode(first);
        const int typed = code;
        if (code == 0 || !passKeyFilter(code))
            continue;
        typeCharacter(code, code == typed ? character : QString());
    }
}

void TextView::typeCharacter(int code, const QString &text)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (code == KeyCode::Enter)
        c.insertBlock();
    else if (code == KeyCode::Tab)
        c.insertText(QStringLiteral("\t"));
    else if (!text.isEmpty())
        c.insertText(text);
    else if (code >= 32)
        c.insertText(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

// ---- clipboard ----

namespace {
// The exact text, for pastes within the program.
const QString ExactTextMime = QStringLiteral("application/x-scriblet-text");
} // namespace

QMimeData *TextView::createMimeDataFromSelection() const
{
    // The real characters, not the signs that show a lone CR or LF.
    auto *data = new QMimeData;
    const QString text = selText();
    data->setText(text);
    data->setData(ExactTextMime, text.toUtf8());
    return data;
}

void TextView::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    QString text;
    if (source->hasFormat(ExactTextMime)) {
        text = QString::fromUtf8(source->data(ExactTextMime));
    } else {
        // Another program's lines, however they end, become this text's lines.
        text = withLineBreaks(source->text());
    }
    if (text.size() > MaxPasteLength) {
        emit pasteRefused();
        return;
    }
    setSelText(text);
    ensureCursorVisible();
}

void TextView::mouseReleaseEvent(QMouseEvent *event)
{
    // No paste of the primary selection: every paste goes through the Edit menu.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}
