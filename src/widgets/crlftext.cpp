/*
 * Maps a QTextDocument to a string with CR LF between lines, and back. Position conversion rests
 * on one fact: each block break is one position in the document but two characters in the text.
 * insert() swaps characters the document cannot hold for visible signs, with the original stored
 * in the format, and textOfRange() swaps them back. Line sizes are cached on the blocks: document
 * changes and a new sizer only mark blocks as stale, and storedSize() measures those when it is
 * next asked.
 */
#include "widgets/crlftext.h"

#include "values/linebreak.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The property of a sign's format that holds the real character.
constexpr int OriginalChar = QTextFormat::UserProperty + 1;

struct Substitute {
    char16_t original;
    char16_t sign;
};
// Two originals share the sign U+FFFD, so a sign alone does not tell what it stands for; the code
// in its format does.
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

// Guards the way back: a character that merely carries a sign's format, but is not that sign,
// stays as it is.
bool signMatches(QChar sign, int original)
{
    for (const Substitute &s : substitutes)
        if (s.original == original)
            return sign.unicode() == s.sign;
    return false;
}

// A line's size, kept with its block; the block's user state is -1 while the
// line needs measuring again.
struct LineSizeData : QTextBlockUserData {
    LineSize size;
};

// UTF-8 has no second encoding to fall back to here, so both sizes are equal and the line fits.
LineSize utf8LineSize(QStringView line)
{
    const qint64 bytes = line.toUtf8().size();
    return {bytes, bytes, true};
}

} // namespace

CrLfText::CrLfText(QTextDocument &document)
    : m_document(document)
{
    // The lambda holds this, and the connection lives as long as the document unless it is cut, so
    // the destructor has to disconnect it.
    m_watch = QObject::connect(&document, &QTextDocument::contentsChange, &document,
        [this](int position, int, int added) { markChanged(position, added); });
}

CrLfText::~CrLfText()
{
    QObject::disconnect(m_watch);
}

// ---- positions ----

int CrLfText::toTextPosition(int documentPosition) const
{
    // The block number is the count of breaks before the position, each adding one character. In
    // "ab", CR LF, "cd" the c is at document position 3 in block 1, so at text position 4.
    return documentPosition + m_document.findBlock(documentPosition).blockNumber();
}

int CrLfText::toDocumentPosition(int textPosition, bool roundUp) const
{
    // The last block whose start (in text form) is at or before textPosition.
    int lo = 0, hi = m_document.blockCount() - 1;
    while (lo < hi) {
        // Rounded up, so that lo = mid always moves forward; rounded down, the loop would never
        // end with hi = lo + 1.
        const int mid = (lo + hi + 1) / 2;
        if (m_document.findBlockByNumber(mid).position() + mid <= textPosition)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = m_document.findBlockByNumber(lo);
    const int blockEnd = block.position() + block.length() - 1; // position of its break
    int position = textPosition - lo;
    // In "ab", CR LF, "cd" text position 3 is the LF: block 0 is found and 3 lies past its end at
    // 2, so the result is 2, or 3 with roundUp.
    if (position > blockEnd) // between CR and LF: a pair is never split
        position = roundUp && block.next().isValid() ? blockEnd + 1 : blockEnd;
    // characterCount() includes the document's final paragraph end, so the last position a cursor
    // can take is one less.
    return qBound(0, position, m_document.characterCount() - 1);
}

bool CrLfText::lineBreakAt(int position) const
{
    if (position < 0 || position >= length())
        return false;
    const int doc = toDocumentPosition(position, false);
    const QTextBlock block = m_document.findBlock(doc);
    // The trip back to text form rules out the LF of a pair: it maps to the same document position
    // as the CR, but comes back as the CR's position.
    return doc == block.position() + block.length() - 1 && block.next().isValid()
        && toTextPosition(doc) == position;
}

int CrLfText::characterLengthAt(int position) const
{
    if (position < 0 || position >= length())
        return 0;
    if (lineBreakAt(position))
        return 2;
    QTextCursor c(&m_document);
    c.setPosition(toDocumentPosition(position, false));
    c.movePosition(QTextCursor::NextCharacter);
    return toTextPosition(c.position()) - position;
}

// ---- text ----

QString CrLfText::textOfRange(int from, int to) const
{
    QString out;
    out.reserve((to - from) * 2);
    for (QTextBlock block = m_document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // A block that starts after from has its preceding break inside the range.
        if (block.position() > from)
            out += LineBreak;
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

QString CrLfText::text() const
{
    return textOfRange(0, m_document.characterCount() - 1);
}

int CrLfText::length() const
{
    return m_document.characterCount() - 1 + (m_document.blockCount() - 1);
}

bool CrLfText::removeSign(QTextCharFormat &format)
{
    if (!format.hasProperty(OriginalChar))
        return false;
    format.clearProperty(OriginalChar);
    format.clearForeground();
    return true;
}

void CrLfText::insert(QTextCursor &cursor, const QString &text)
{
    // Text inserted next to a sign must not inherit its stored character or its grey color.
    QTextCharFormat clean = cursor.charFormat();
    clean.clearProperty(OriginalChar);
    clean.clearForeground();
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            cursor.insertText(text.mid(runStart, end - runStart), clean);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Pairs are tested before lone characters: in CR CR LF the first CR becomes a sign and the
        // other two a block break.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            flush(i);
            cursor.insertBlock();
            // Steps over the LF as well; the next run starts after it.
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

// ---- sizes in the file ----

void CrLfText::setLineSizer(LineSizer sizer)
{
    m_lineSizer = std::move(sizer);
    // Sizes from the former sizer no longer hold, so every line is marked for measuring.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        block.setUserState(-1);
}

LineSize CrLfText::measureLine(const QTextBlock &block) const
{
    const int start = block.position();
    const QString line = textOfRange(start, start + block.length() - 1);
    return m_lineSizer ? m_lineSizer(line) : utf8LineSize(line);
}

qint64 CrLfText::storedSize() const
{
    // CR LF between lines is two bytes in every encoding the file may have.
    const qint64 breaks = 2 * qint64(m_document.blockCount() - 1);
    qint64 bytes = breaks, fallbackBytes = breaks;
    bool fits = true;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        auto *data = static_cast<LineSizeData *>(block.userData());
        if (!data || block.userState() < 0) {
            if (!data) {
                data = new LineSizeData;
                // The block takes ownership of data and deletes it with itself.
                QTextBlock(block).setUserData(data);
            }
            data->size = measureLine(block);
            QTextBlock(block).setUserState(0);
        }
        bytes += data->size.bytes;
        fallbackBytes += data->size.fallbackBytes;
        fits = fits && data->size.fits;
    }
    // A single line that does not fit switches the whole text to the fallback size, which is why
    // both sums are kept.
    return fits ? bytes : fallbackBytes;
}

void CrLfText::markChanged(int position, int added)
{
    // The lines the change touched are measured again by storedSize().
    const QTextBlock last = m_document.findBlock(position + added);
    // A pure deletion has added = 0 and still marks the line at position. If the end lies past the
    // document, last is invalid and the loop runs on to the final block.
    for (QTextBlock block = m_document.findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (block == last)
            break;
    }
}
