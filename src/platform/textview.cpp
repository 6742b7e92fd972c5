/*
 * Presents a plain text editor as a text box whose text, positions and lengths count a line break
 * as two characters, CR LF, while the Qt document underneath counts one. Everything that crosses
 * this border goes through one pair of position conversions, one reader and one inserter, and the
 * inserter also swaps characters the document cannot hold for marked signs that the reader turns
 * back. Keys are reported first and may be altered or swallowed by the receiver before they reach
 * the document. Each document change marks the touched blocks for a new byte count and, outside a
 * whole-text assignment, announces the change.
 */
#include "platform/textview.h"

#include "platform/removedtext.h"

#include "platform/platformerror.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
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
// Two originals share the sign U+FFFD, so a sign alone does not tell what it stands for: the code
// in its format does.
constexpr Substitute substitutes[] = {
    {u'\r', u'\u240D'}, // a lone CR
    {u'\n', u'\u240A'}, // a lone LF
    {u'\u2029', u'\u00B6'}, // paragraph separator
    {u'\uFDD0', u'\uFFFD'}, // frame marks of the document
    {u'\uFDD1', u'\uFFFD'},
};

// Null means the character is stored as it is. CR is in the table, so a caller must recognise a CR
// LF pair before asking.
const Substitute *substituteFor(QChar c)
{
    for (const Substitute &s : substitutes)
        if (c.unicode() == s.original)
            return &s;
    return nullptr;
}

// An ordinary character can carry a mark's format too, so the format alone is no proof: with code
// 13 a U+240D matches, an "a" does not and stays an "a".
bool signMatches(QChar sign, int original)
{
    for (const Substitute &s : substitutes)
        if (s.original == original)
            return sign.unicode() == s.sign;
    return false;
}

const QString CrLf = QStringLiteral("\r\n");

constexpr int MaxFontPoints = 2160;

[[noreturn]] void invalidValue()
{
    throw PlatformError(QStringLiteral("Invalid property value"));
}

// Red is in the low byte: 0xFF8000 gives red 0, green 128, blue 255. A value outside 0 to 0xFFFFFF
// throws.
QColor fromColorValue(int value)
{
    if (value < 0 || value > 0xFFFFFF)
        invalidValue();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of fromColorValue: (0, 128, 255) gives 128 * 256 + 255 * 65536 = 0xFF8000. Alpha is
// dropped.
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
    // Tab must arrive as a key press to be typed, not move the focus.
    setTabChangesFocus(false);
    setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(wrapped ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(false); // every paste goes through the Edit menu
    // The document reports undo and redo here as well as typing, so they also reach the byte count
    // and Change.
    connect(document(), &QTextDocument::contentsChange, this, &TextView::onContentsChange);
    RemovedText::track(this);
}

// ---- text in CR LF form ----

int TextView::toTextPosition(int documentPosition) const
{
    // The block number is the count of breaks before the position, and each adds one character in
    // text form. In "ab", CR LF, "cd" the "c" is at 3 in the document, in block 1, so at 4 in the
    // text.
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

// Undoes toTextPosition by a binary search for the block. In "ab", CR LF, "cd" the text position 4
// falls in block 1 and gives 3. Position 3, between CR and LF, gives 2, before the break, or 3,
// after it, with roundUp.
int TextView::toDocumentPosition(int textPosition, bool roundUp) const
{
    const QTextDocument *doc = document();
    // The last block whose start (in text form) is at or before textPosition.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounded up, because lo = mid must make progress: with lo 0 and hi 1, a mid of 0 would
        // repeat forever.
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
    // characterCount includes the final block's own end mark, so the last valid cursor position is
    // one less.
    return qBound(0, position, doc->characterCount() - 1);
}

// Takes document positions, with to exclusive. A break is written on entering a block that starts
// after from: for "ab" and "cd", 1 to 4 gives "b", CR LF, "c", and 1 to 2 gives just "b", as the
// second block starts at 3.
QString TextView::textOfRange(int from, int to) const
{
    QString out;
    out.reserve((to - from) * 2);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            out += CrLf;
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
                // Neighbouring signs of equal format share a fragment, so each character in it is
                // checked.
                for (QChar &c : piece)
                    if (signMatches(c, code))
                        c = QChar(code);
            }
            out += piece;
        }
    }
    return out;
}

QString TextView::Text() const
{
    return textOfRange(0, document()->characterCount() - 1);
}

// Counted without building the text: "ab" and "cd" have a characterCount of 6 in 2 blocks, so 5 +
// 1 = 6, the length with CR LF.
int TextView::TextLength() const
{
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

// A block's user state holds the UTF-8 size of its text (the break not
// counted), or -1 until it is counted.
qint64 TextView::Utf8Size() const
{
    const QTextDocument *doc = document();
    qint64 size = 2 * qint64(doc->blockCount() - 1); // CR LF between blocks
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Blocks that have not changed since the last call keep their count, so a call after
        // typing converts little more than the edited lines.
        if (block.userState() < 0) {
            const int start = block.position();
            // The range stops before the block's break. It is read through textOfRange so that the
            // real character is measured: a lone CR is 1 byte, its sign would be 3.
            QTextBlock(block).setUserState(
                int(textOfRange(start, start + block.length() - 1).toUtf8().size()));
        }
        size += block.userState();
    }
    return size;
}

// Inserts at the cursor, collecting ordinary characters into runs; each break or sign first
// flushes the run before it. Callers open the edit block, so that all the pieces make one undo
// step.
void TextView::insertTextForm(QTextCursor &cursor, const QString &text)
{
    const QTextCharFormat plain = cursor.charFormat();
    QTextCharFormat clean = plain;
    // The cursor may stand beside a sign and take over its code and grey colour, which ordinary
    // text must not have.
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
            // Moves i onto the LF and starts the next run after it: for "ab", CR LF, "c" the pair
            // is met at 2, i becomes 3 and the run starts at 4.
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
    // Keeps onContentsChange from emitting while the edit block closes. One Change follows at the
    // end, when caret and history are already reset, and it comes even if the new text equals the
    // old.
    m_assigning = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertTextForm(cursor, text);
    cursor.endEditBlock();
    // An assignment starts a new history: undo never brings back text the
    // view held before (a stale copy from the other view, say).
    document()->clearUndoRedoStacks();
    m_assigning = false;
    QTextCursor start(document());
    setTextCursor(start);
    emit Change(m_index);
}

int TextView::SelStart() const
{
    return toTextPosition(textCursor().selectionStart());
}

// Measured in text form, so a selected line break counts as 2.
int TextView::SelLength() const
{
    const QTextCursor c = textCursor();
    return toTextPosition(c.selectionEnd()) - toTextPosition(c.selectionStart());
}

void TextView::setSelStart(int start)
{
    // Like a text box: the caret moves to start and nothing stays selected.
    QTextCursor c = textCursor();
    // A start beyond the text goes to its end, a negative one to 0, and one between CR and LF to
    // before the break.
    c.setPosition(toDocumentPosition(qBound(0, start, TextLength()), false));
    setTextCursor(c);
}

// Keeps the start of the selection and moves its end; a negative length counts as 0. The end is
// rounded up: in "ab", CR LF, "cd" a start of 2 with length 1 selects the whole break, and
// SelLength then gives 2.
void TextView::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startText = toTextPosition(start);
    const int endText = qBound(startText, startText + qMax(0, length), TextLength());
    c.setPosition(start);
    c.setPosition(toDocumentPosition(endText, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TextView::SelText() const
{
    const QTextCursor c = textCursor();
    return textOfRange(c.selectionStart(), c.selectionEnd());
}

// The edit block makes removal and insertion a single undo step, and the caret ends after the new
// text. Pastes come through here too.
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
    if (position < 0 || position >= TextLength())
        return false;
    const int doc = toDocumentPosition(position, false);
    const QTextBlock block = document()->findBlock(doc);
    return doc == block.position() + block.length() - 1 && block.next().isValid()
        && toTextPosition(doc) == position;
}

// Gives 0 outside the text and 2 on a line break. Elsewhere the cursor steps over one whole
// character, so a surrogate pair counts as 2 and is not split.
int TextView::characterLengthAt(int position) const
{
    if (position < 0 || position >= TextLength())
        return 0;
    if (lineBreakAt(position))
        return 2;
    QTextCursor c(document());
    c.setPosition(toDocumentPosition(position, false));
    c.movePosition(QTextCursor::NextCharacter);
    return toTextPosition(c.position()) - position;
}

// ---- font and colours ----

QString TextView::FontName() const
{
    return font().family();
}

// Works on a copy of the current font, so the attributes that change leaves alone are kept.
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

float TextView::FontSize() const
{
    // QFontInfo gives the size of the font actually in use, which can differ from the size asked
    // for.
    return float(QFontInfo(font()).pointSizeF());
}

void TextView::setFontSize(float points)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(points > 0) || points > MaxFontPoints)
        invalidValue();
    changeFont([&](QFont &f) { f.setPointSizeF(points); });
}

bool TextView::FontBold() const
{
    return font().bold();
}

void TextView::setFontBold(bool bold)
{
    changeFont([&](QFont &f) { f.setBold(bold); });
}

bool TextView::FontItalic() const
{
    return font().italic();
}

void TextView::setFontItalic(bool italic)
{
    changeFont([&](QFont &f) { f.setItalic(italic); });
}

int TextView::ForeColor() const
{
    return toColorValue(palette().color(QPalette::Text));
}

void TextView::setPaletteColor(QPalette::ColorRole role, int color)
{
    // Converted first: a bad value throws before the palette is touched.
    const QColor c = fromColorValue(color);
    QPalette p = palette();
    p.setColor(role, c);
    setPalette(p);
}

void TextView::setForeColor(int color)
{
    setPaletteColor(QPalette::Text, color);
}

int TextView::BackColor() const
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
    // The lines the change touched are counted again by Utf8Size().
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position + added);
    // Goes from the block of the change's start to that of its end. If the end lies past the last
    // block, last is invalid and the loop runs to the end of the document.
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (block == last)
            break;
    }
    if (!m_assigning && (removed != 0 || added != 0))
        emit Change(m_index);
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
    // Qt asks here whether the widget wants a key that is also a shortcut. Ignoring the event
    // leaves Ctrl+C and its like to the window. Combinations on Delete, Insert and Alt+Backspace
    // go to the base class instead, as handleEditingKey acts on them itself.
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

// True means the key is used up. The keypad flag is removed first, so that Insert and Delete on
// the numeric pad work like the separate keys.
bool TextView::handleEditingKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        if (mods == Qt::ShiftModifier) {
            cut();
            return true;
        }
        return false;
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

// KeyDown is reported for each key press that arrives, before the view acts. Editing keys and menu
// shortcuts then end the handling, so no KeyPress follows them. Keys without a character code,
// such as arrows, go straight to the base class.
void TextView::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(m_index, virtualKey(event->key()), shiftState(event->modifiers()));

    if (handleEditingKey(event)) {
        event->accept();
        return;
    }
    if (isMenuShortcut(event)) {
        event->ignore();
        return;
    }

    int keyAscii = 0;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        keyAscii = 13;
    else if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        keyAscii = 9;
    else if (key == Qt::Key_Backspace)
        keyAscii = 8;
    else if (!event->text().isEmpty()) {
        // Read as UCS-4, so a character outside the basic plane arrives as one code and not as
        // half a surrogate pair. With Ctrl or Alt held the code stays 0 and no KeyPress is sent.
        const uint code = event->text().toUcs4().value(0);
        if (code >= 32 && code != 127 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            keyAscii = int(code);
    }
    if (keyAscii == 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }

    const int typed = keyAscii;
    // The receiver can change keyAscii: 0 swallows the key, and 65 in answer to 97 types "A" in
    // place of "a". The copy in typed shows afterwards whether it was changed.
    emit KeyPress(m_index, keyAscii);
    if (keyAscii == 0) {
        event->accept();
        return;
    }
    // Plain typing never carries a mark's format on.
    QTextCharFormat clean = currentCharFormat();
    if (clean.hasProperty(OriginalChar)) {
        clean.clearProperty(OriginalChar);
        clean.clearForeground();
        setCurrentCharFormat(clean);
    }
    // Enter always makes a CR LF line break (Qt would make Shift+Enter a line
    // separator), and a changed code types the new character.
    if (keyAscii == 13 || keyAscii == 9 || keyAscii != typed) {
        typeCharacter(keyAscii);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Replaces the selection with one character in one undo step. Code 13 becomes a new block, since
// the document holds breaks that way.
void TextView::typeCharacter(int code)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (code == 13)
        c.insertBlock();
    else if (code == 9)
        c.insertText(QStringLiteral("\t"));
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
    const QString text = SelText();
    data->setText(text);
    // The plain text above serves other programs; this format lets a lone CR or LF survive a paste
    // back into a view.
    data->setData(ExactTextMime, text.toUtf8());
    return data;
}

void TextView::insertFromMimeData(const QMimeData *source)
{
    // Without text nothing is inserted and the selection stays.
    if (!source->hasText())
        return;
    QString text;
    if (source->hasFormat(ExactTextMime)) {
        text = QString::fromUtf8(source->data(ExactTextMime));
    } else {
        // Another program's lines, however they end, become this text's lines.
        text = source->text();
        // Pairs go first: were each CR replaced before them, a CR LF would turn into two breaks.
        // "a", CR LF, "b", CR, "c" becomes three lines.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), CrLf);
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

// Relies on Qt numbering letters, digits and function keys in unbroken runs: Key_F5 gives 112 + 4
// = 116. A key with no entry here gives 0.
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

// Adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift is 3; other modifiers, such as the
// keypad flag, are left out.
int TextView::shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}
