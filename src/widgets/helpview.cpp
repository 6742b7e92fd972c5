#include "widgets/helpview.h"

#include "widgets/helptarget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

HelpView::HelpView(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    // Read-only, yet with a caret of its own for the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
        | Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
    setTabChangesFocus(false);
}

void HelpView::showHtml(const QString &html)
{
    setHtml(html);
    moveCursor(QTextCursor::Start);
    createTargets();
}

void HelpView::showNotice(const QString &text)
{
    setPlainText(text);
    moveCursor(QTextCursor::Start);
    createTargets();
}

void HelpView::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (m_current && m_current->kind() == HelpTarget::Kind::Link)
            follow(m_current->href());
        return;
    }
    const QTextCursor before = textCursor();
    QTextEdit::keyPressEvent(event);
    // The caret moved on: nothing is current any more.
    if (textCursor() != before)
        setCurrent(nullptr);
}

void HelpView::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(event);
}

void HelpView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QString href = anchorAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !href.isEmpty() && href == m_pressedLink)
        follow(href);
    m_pressedLink.clear();
}

bool HelpView::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go from link to link; the focus stays here.
    selectLink(next);
    return true;
}

void HelpView::createTargets()
{
    setCurrent(nullptr);
    qDeleteAll(m_targets);
    m_targets.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            m_targets.append(
                new HelpTarget(HelpTarget::Kind::Heading, block.text(), block.position(), {}, this));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            auto *link = new HelpTarget(
                HelpTarget::Kind::Link, fragment.text(), fragment.position(), format.anchorHref(), this);
            link->setLength(fragment.length());
            connect(link, &HelpTarget::followed, this, &HelpView::follow);
            m_targets.append(link);
        }
    }
    for (HelpTarget *target : m_targets)
        target->show();
}

void HelpView::selectLink(bool next)
{
    // The first link after the caret (or the last one before it), round
    // from the end to the start.
    QList<HelpTarget *> links;
    for (HelpTarget *target : m_targets)
        if (target->kind() == HelpTarget::Kind::Link)
            links.append(target);
    if (links.isEmpty())
        return;
    const int caret = textCursor().position();
    HelpTarget *chosen = next ? links.first() : links.last();
    if (next) {
        auto after = std::find_if(links.cbegin(), links.cend(), [&](HelpTarget *link) {
            return link->position() > caret || (link->position() == caret && link != m_current);
        });
        if (after != links.cend())
            chosen = *after;
    } else {
        auto before = std::find_if(
            links.crbegin(), links.crend(), [&](HelpTarget *link) { return link->position() < caret; });
        if (before != links.crend())
            chosen = *before;
    }
    // The caret at the link's start, without a selection: a screen reader
    // names the link, not a selected text.
    QTextCursor cursor(document());
    cursor.setPosition(chosen->position());
    setTextCursor(cursor);
    ensureCursorVisible();
    setCurrent(chosen);
}

void HelpView::follow(const QString &href)
{
    if (!href.startsWith(QLatin1Char('#'))) {
        emit outsideLinkFollowed(href);
        return;
    }
    const QString name = href.mid(1);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorNames().contains(name))
                continue;
            // The caret at the start of the topic's heading, its line at the
            // top of the view.
            QTextCursor cursor(document());
            cursor.setPosition(block.position());
            setTextCursor(cursor);
            scrollToAnchor(name);
            // The heading is current: a screen reader reads it, and from
            // there the lines below as the caret moves down.
            auto heading = std::find_if(m_targets.cbegin(), m_targets.cend(), [&](HelpTarget *target) {
                return target->kind() == HelpTarget::Kind::Heading && target->position() == block.position();
            });
            setCurrent(heading != m_targets.cend() ? *heading : nullptr);
            return;
        }
    }
}

void HelpView::setCurrent(HelpTarget *target)
{
    const bool leaving = m_current && !target;
    m_current = target;
    for (HelpTarget *each : m_targets)
        each->setCurrent(each == target);
    // A screen reader had the link or heading as its focus: it is given the
    // text back, and reads the line at the caret.
    if (leaving && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // The current link is marked as a selection is, without being one.
    QList<ExtraSelection> marks;
    if (target && target->kind() == HelpTarget::Kind::Link) {
        ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(target->position());
        mark.cursor.setPosition(target->position() + target->length(), QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().highlight());
        mark.format.setForeground(palette().highlightedText());
        marks.append(mark);
    }
    setExtraSelections(marks);
}
