#include "platform/textview.h"

#include "platform/platformerror.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A character the document would turn into a paragraph break (or a frame
// mark) is kept as a visible sign carrying the real character in its format.
constexpr int OriginalChar = QTextFormat::UserProperty + 1;

struct Substitute {
    char16_t original;
    char16_t sign;
};
constexpr Substitute substitutes[] = {
    {u'\r', u'\u240D'}, // a lone CR
    {u'\n', u'\u240A'}, // a lone LF
    {u'\u2029', u'\u00B6'}, // paragraph separator
    {u'\uFDD0', u'\uFFFD'}, // frame marks of the document
    {u'\uFDD1', u'\uFFFD'},
};

const Substitute *substituteFor(QChar c)
{
    for (const Substitute &s : substitutes)
        if (c.unicode() == s.original)
            return &s;
    return nullptr;
}

bool signMatches(QChar sign, int original)
{
    for (const Substitute &s : substitutes)
        if (s.original == original)
            return sign.unicode() == s.sign;
    return false;
}

const QString lineBreak = QStringLiteral("\r\n");

constexpr int MaxFontPoints = 2160;

[[noreturn]] void invalidValue()
{
    throw PlatformError(QStringLiteral("Invalid property value"));
}

QColor fromColorValue(int value)
{
    if (value < 0 || value > 0xFFFFFF)
        invalidValue();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int toColorValue(const QColor &c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

} // namespace

TextView::TextView(int index, bool wrapped, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_index(index)
{
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(wrapped ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(false); // every paste goes through the Edit menu
    connect(document(), &QTextDocument::contentsChange, this, &TextView::onContentsChange);
    m_typingLine = QTextCursor(document());
    settleScrollBars();
}

// ---- text in CR LF form ----

int TextView::toTextPosition(int documentPosition) const
{
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

int TextView::toDocumentPosition(int textPosition, bool roundUp) const
{
    const QTextDocument *doc = document();
    // The last block whose start (in text form) is at or before textPosition.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= textPosition)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int blockEnd = block.position() + block.length() - 1; // position of its break
    int position = textPosition - lo;
    if (position > blockEnd) // between CR and LF: a pair is never split
        position = roundUp && block.next().isValid() ? blockEnd + 1 : blockEnd;
    return qBound(0, position, doc->characterCount() - 1);
}

QString TextView::textOfRange(int from, int to) const
{
    QString out;
    out.reserve((to - from) * 2);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            out += lineBreak;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fStart = fragment.position();
            const int fEnd = fStart + fragment.length();
            const int a = qMax(from, fStart), b = qMin(to, fEnd);
            if (a >= b)
                continue;
            QString piece = fragment.text().mid(a - fStart, b - a);
            const QVariant original = fragment.charFormat().property(OriginalChar);
            if (original.isValid()) {
                const int code = original.toInt();
                for (QChar &c : piece)
                    if (signMatches(c, code))
                        c = QChar(code);
            }
            out += piece;
        }
    }
    return out;
}

QString TextView::text() const
{
    return textOfRange(0, document()->characterCount() - 1);
}

int TextView::textLength() const
{
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

namespace {

// A line's size, kept with its block; the block's user state is -1 while the
// line needs measuring again.
struct LineSizeData : QTextBlockUserData {
    LineSize size;
};

LineSize utf8LineSize(QStringView line)
{
    const qint64 bytes = line.toUtf8().size();
    return {bytes, bytes, true};
}

} // namespace

void TextView::setLineSizer(LineSizer sizer)
{
    m_lineSizer = std::move(sizer);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.setUserState(-1);
}

LineSize TextView::measureLine(const QTextBlock &block) const
{
    const int start = block.position();
    const QString line = textOfRange(start, start + block.length() - 1);
    return m_lineSizer ? m_lineSizer(line) : utf8LineSize(line);
}

qint64 TextView::storedSize() const
{
    // CR LF between lines is two bytes in every encoding the file may have.
    const QTextDocument *doc = document();
    const qint64 breaks = 2 * qint64(doc->blockCount() - 1);
    qint64 bytes = breaks, fallbackBytes = breaks;
    bool fits = true;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        auto *data = static_cast<LineSizeData *>(block.userData());
        if (!data || block.userState() < 0) {
            if (!data) {
                data = new LineSizeData;
                QTextBlock(block).setUserData(data);
            }
            data->size = measureLine(block);
            QTextBlock(block).setUserState(0);
        }
        bytes += data->size.bytes;
        fallbackBytes += data->size.fallbackBytes;
        fits = fits && data->size.fits;
    }
    return fits ? bytes : fallbackBytes;
}

void TextView::insertTextForm(QTextCursor &cursor, const QString &text)
{
    const QTextCharFormat plain = cursor.charFormat();
    QTextCharFormat clean = plain;
    clean.clearProperty(OriginalChar);
    clean.clearForeground();
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            cursor.insertText(text.mid(runStart, end - runStart), clean);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            flush(i);
            cursor.insertBlock();
            runStart = ++i + 1;
        } else if (const Substitute *s = substituteFor(c)) {
            flush(i);
            QTextCharFormat mark = clean;
            mark.setProperty(OriginalChar, int(s->original));
            mark.setForeground(QColor(128, 128, 128));
            cursor.insertText(QString(QChar(s->sign)), mark);
            runStart = i + 1;
        }
    }
    flush(text.size());
}

void TextView::setText(const QString &text)
{
    m_assigning = true;
    // An assignment starts a new text and a new history: undo never brings
    // back what the view held before (a stale copy from the other view, say),
    // and the document lets go of the old characters, which it otherwise
    // keeps for as long as it lives.
    document()->clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    insertTextForm(cursor, text);
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
    m_assigning = false;
    QTextCursor start(document());
    setTextCursor(start);
    emit changed(m_index);
}

int TextView::selStart() const
{
    return toTextPosition(textCursor().selectionStart());
}

int TextView::selLength() const
{
    const QTextCursor c = textCursor();
    return toTextPosition(c.selectionEnd()) - toTextPosition(c.selectionStart());
}

void TextView::setSelStart(int start)
{
    // Like a text box: the caret moves to start and nothing stays selected.
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(qBound(0, start, textLength()), false));
    setTextCursor(c);
}

void TextView::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startText = toTextPosition(start);
    const int endText = qBound(startText, startText + qMax(0, length), textLength());
    c.setPosition(start);
    c.setPosition(toDocumentPosition(endText, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TextView::selText() const
{
    const QTextCursor c = textCursor();
    return textOfRange(c.selectionStart(), c.selectionEnd());
}

void TextView::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    insertTextForm(c, text);
    c.endEditBlock();
    setTextCursor(c);
}

bool TextView::lineBreakAt(int position) const
{
    if (position < 0 || position >= textLength())
        return false;
    const int doc = toDocumentPosition(position, false);
    const QTextBlock block = document()->findBlock(doc);
    return doc == block.position() + block.length() - 1 && block.next().isValid()
        && toTextPosition(doc) == position;
}

int TextView::characterLengthAt(int position) const
{
    if (position < 0 || position >= textLength())
        return 0;
    if (lineBreakAt(position))
        return 2;
    QTextCursor c(document());
    c.setPosition(toDocumentPosition(position, false));
    c.movePosition(QTextCursor::NextCharacter);
    return toTextPosition(c.position()) - position;
}

// ---- font and colours ----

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
        invalidValue();
    changeFont([&](QFont &f) { f.setFamily(name); });
}

float TextView::fontSize() const
{
    return float(QFontInfo(font()).pointSizeF());
}

void TextView::setFontSize(float points)
{
    if (!(points > 0) || points > MaxFontPoints)
        invalidValue();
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
    return toColorValue(palette().color(QPalette::Text));
}

void TextView::setPaletteColor(QPalette::ColorRole role, int color)
{
    const QColor c = fromColorValue(color);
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
    return toColorValue(palette().color(QPalette::Base));
}

void TextView::setBackColor(int color)
{
    setPaletteColor(QPalette::Base, color);
}

// ---- events ----

void TextView::onContentsChange(int position, int removed, int added)
{
    // The lines the change touched are measured again by storedSize().
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (block == last)
            break;
    }
    keepTypingLineLayout(position + added);
    if (!m_assigning && !m_composing && (removed != 0 || added != 0))
        emit changed(m_index);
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
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
        if (bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
            connect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()),
                Qt::QueuedConnection);
    }
}

void TextView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        settleScrollBars();
}

bool TextView::isMenuShortcut(const QKeyEvent *event)
{
    // These belong to the Edit menu: the view never acts on them itself.
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Paste);
}

bool TextView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool editingKey = (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert
            || (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::AltModifier));
        if (isMenuShortcut(key) && !editingKey) {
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
        if (mods == Qt::AltModifier) {
            undo();
            return true;
        }
        return false;
    default: return false;
    }
}

bool TextView::isNavigationKey(const QKeyEvent *event)
{
    // Caret movement and selection; every other binding the toolkit has
    // (Ctrl+K, Ctrl+U, Ctrl+Backspace, F14 to F20 ...) edits nothing here.
    static constexpr QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
    };
    for (const QKeySequence::StandardKey key : keys)
        if (event->matches(key))
            return true;
    return false;
}

int TextView::typedCode(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return 9;
    // Alt, Ctrl and the logo key with a letter or digit belong to the menus
    // and the window manager: they type nothing.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (key == Qt::Key_Backspace)
        return 8;
    if (event->text().isEmpty())
        return 0;
    const uint code = event->text().toUcs4().value(0);
    return code >= 32 && code != 127 ? int(code) : 0;
}

bool TextView::passKeyFilter(int &code)
{
    emit keyPress(m_index, code);
    if (code == 0)
        return false;
    // Plain typing never carries a mark's format on.
    QTextCharFormat clean = currentCharFormat();
    if (clean.hasProperty(OriginalChar)) {
        clean.clearProperty(OriginalChar);
        clean.clearForeground();
        setCurrentCharFormat(clean);
    }
    return true;
}

void TextView::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(m_index, virtualKey(event->key()), shiftState(event->modifiers()));

    if (handleEditingKey(event)) {
        event->accept();
        return;
    }
    if (isMenuShortcut(event)) {
        event->ignore();
        return;
    }
    int keyAscii = typedCode(event);
    if (keyAscii == 0) {
        if (isNavigationKey(event))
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
    if (keyAscii == 13 || keyAscii == 9 || keyAscii != typed) {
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
        int code = first == '\t'             ? 9
            : first == '\r' || first == '\n' ? 13
            : first >= 32 && first != 127    ? int(first)
                                             : 0;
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
    if (code == 13)
        c.insertBlock();
    else if (code == 9)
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
        text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), lineBreak);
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

int TextView::virtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int TextView::shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}
