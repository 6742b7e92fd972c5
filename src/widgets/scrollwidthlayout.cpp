#include "widgets/scrollwidthlayout.h"

#include <cmath>

namespace {

// The share of the view's width by which the range grows: the bar changes
// once in many keys typed at the end of the widest line.
constexpr int StepsPerView = 4;

} // namespace

ScrollWidthLayout::ScrollWidthLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

void ScrollWidthLayout::setViewWidth(int pixels)
{
    m_viewWidth = qMax(0, pixels);
}

QSizeF ScrollWidthLayout::documentSize() const
{
    // A text that fits has nothing to scroll, as before; only what lies
    // beyond the view is rounded up.
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    const int step = m_viewWidth / StepsPerView;
    if (step > 0 && size.width() > m_viewWidth)
        size.setWidth(m_viewWidth + std::ceil((size.width() - m_viewWidth) / step) * step);
    return size;
}
