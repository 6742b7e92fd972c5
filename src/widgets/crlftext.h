#pragma once

#include "widgets/linesize.h"

#include <QMetaObject>
#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

/// The program's text form over a text document: lines separated by CR LF,
/// one document block per line. Characters the document cannot hold as they
/// are (a lone CR or LF, a paragraph separator, the document's frame marks)
/// are kept as visible signs that carry the real character in their format,
/// and come back unchanged from text(). Text positions count CR LF as two;
/// document positions count a block break as one.
///
/// The size each line takes in the file the text is written to is kept with
/// its block; only the lines a change touches are measured again.
class CrLfText {
public:
    explicit CrLfText(QTextDocument &document);
    ~CrLfText();
    CrLfText(const CrLfText &) = delete;
    CrLfText &operator=(const CrLfText &) = delete;

    QString text() const;
    /// Length of text() without building it.
    int length() const;
    /// The text form of the document positions from to to.
    QString textOfRange(int from, int to) const;
    /// Inserts text (in text form) at the cursor: CR LF as block breaks, the
    /// other characters the document cannot hold as signs.
    static void insert(QTextCursor &cursor, const QString &text);
    /// Takes a sign's marks off format, so that plain typing does not carry
    /// them on; false when format has none.
    static bool removeSign(QTextCharFormat &format);

    int toTextPosition(int documentPosition) const;
    /// The document position of textPosition; a position between CR and LF
    /// goes to the end of the line, or with roundUp to the next line's start.
    int toDocumentPosition(int textPosition, bool roundUp) const;
    /// True when the characters at position (in text form) are a CR LF pair.
    bool lineBreakAt(int position) const;
    /// Length (in text form) of the character that starts at position: a
    /// whole grapheme, so a surrogate pair or a letter with its combining
    /// marks counts as one; 2 for a CR LF pair; 0 at the end of the text.
    int characterLengthAt(int position) const;

    /// How lines are measured in the file the text is written to (UTF-8
    /// until set).
    void setLineSizer(LineSizer sizer);
    /// Size of text() in that file, without building it.
    qint64 storedSize() const;

private:
    void markChanged(int position, int added);
    LineSize measureLine(const QTextBlock &block) const;

    QTextDocument &m_document;
    LineSizer m_lineSizer;
    QMetaObject::Connection m_watch;
};
