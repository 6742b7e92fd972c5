/*
 * Fills in the help text by plain replacement, then adds the notepad link if there is something
 * for it to run.
 */
#include "dialogs/helppage.h"

#include <QRegularExpression>

QString HelpPage::filledIn(QString html) const
{
    for (const auto &[name, text] : fields)
        html.replace(QLatin1Char('{') + name + QLatin1Char('}'), text.toHtmlEscaped());
    if (!showNotepad)
        return html;
    const QString link
        = QStringLiteral("<p><a href=\"%1\">Show the notepad</a></p>\n").arg(showNotepadHref());
    static const QRegularExpression body(
        QStringLiteral("<body[^>]*>\\n?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = body.match(html);
    // Without a body tag the link goes in at position 0, ahead of everything.
    html.insert(found.hasMatch() ? found.capturedEnd() : 0, link);
    return html;
}
