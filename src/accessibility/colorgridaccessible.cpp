#include "accessibility/colorgridaccessible.h"

#include "accessibility/announcer.h"
#include "values/colorname.h"
#include "widgets/childitems.h"

#include <QAccessibleWidget>
#include <QColorDialog>
#include <QEvent>
#include <QPointer>

namespace {

// Qt 6.4's basic colors: a grid of Qt's internal class QWellArray, the
// color dialog's first, of 6 rows and 8 columns, its cells numbered down
// each column as QColorDialog::standardColor numbers them, with a signal
// currentChanged(int row, int column) as the keyboard moves. Guarded by
// DesktopDialogsTest::colorGridReadsEachCell.
constexpr int gridRows = 6;
constexpr int gridColumns = 8;

bool isBasicColors(QObject *object)
{
    auto *dialog = qobject_cast<QColorDialog *>(object->parent());
    if (!dialog)
        return false;
    for (QObject *child : dialog->children())
        if (child->inherits("QWellArray"))
            return child == object;
    return false;
}

class GridAccessible;

/// One cell: its color, focused while the keyboard is on it.
class Cell : public ChildItemAccessible {
public:
    using ChildItemAccessible::ChildItemAccessible;

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
};

/// Follows the grid: the keyboard's cell, and the focus coming to it.
class GridWatch : public QObject {
    Q_OBJECT
public:
    explicit GridWatch(QWidget *grid);
    int current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void moved(int row, int column);

private:
    void tellArrival();
    void tellCurrent();
    QWidget *m_grid;
    int m_current = 0;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(QWidget *grid)
        : QAccessibleWidget(grid, QAccessible::List)
        , m_watch(new GridWatch(grid))
    {
    }

    int current() const { return m_watch ? m_watch->current() : 0; }
    int childCount() const override { return gridRows * gridColumns; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto *grid = const_cast<GridAccessible *>(this);
        return m_cells.at(index, [grid](int i) { return new Cell(grid, i); });
    }

    int indexOfChild(const QAccessibleInterface *cell) const override { return m_cells.indexOf(cell); }

    QAccessibleInterface *focusChild() const override
    {
        return widget()->hasFocus() ? child(current()) : nullptr;
    }

private:
    QPointer<GridWatch> m_watch;
    mutable ChildItems m_cells;
};

// Cells are numbered row by row for the reader, as the keys move; the
// dialog numbers its colors down each column.
QColor cellColor(int index)
{
    return QColorDialog::standardColor(index % gridColumns * gridRows + index / gridColumns);
}

QString Cell::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? spokenColor(cellColor(index())) : QString();
}

QRect Cell::rect() const
{
    const QRect grid = parent()->rect();
    const int w = grid.width() / gridColumns, h = grid.height() / gridRows;
    return QRect(grid.x() + index() % gridColumns * w, grid.y() + index() / gridColumns * h, w, h);
}

QAccessible::State Cell::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.focused = parent()->focusChild() == this;
    return s;
}

GridWatch::GridWatch(QWidget *grid)
    : QObject(grid)
    , m_grid(grid)
{
    connect(grid, SIGNAL(currentChanged(int, int)), this, SLOT(moved(int, int)));
    grid->installEventFilter(this);
    // The dialog opens on its color's cell when it is a basic one.
    const int row = grid->property("selectedRow").toInt(), column = grid->property("selectedColumn").toInt();
    if (row >= 0 && column >= 0)
        m_current = row * gridColumns + column;
}

bool GridWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        // After the grid's own focus: the cell of the dialog's color, or
        // the color itself when it is no basic one (the keyboard's cell
        // then shows another).
        QMetaObject::invokeMethod(this, &GridWatch::tellArrival, Qt::QueuedConnection);
    return false;
}

void GridWatch::tellArrival()
{
    auto *dialog = qobject_cast<QColorDialog *>(m_grid->parent());
    if (!dialog || dialog->currentColor() == cellColor(m_current))
        tellCurrent();
    else if (m_grid->hasFocus())
        Announcer::announce(
            m_grid->window(), QStringLiteral("Current color: ") + spokenColor(dialog->currentColor()));
}

void GridWatch::moved(int row, int column)
{
    m_current = row * gridColumns + column;
    tellCurrent();
}

void GridWatch::tellCurrent()
{
    if (!m_grid->hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(m_grid, QAccessible::Focus);
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *createColorGridAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWellArray") && isBasicColors(object))
        return new GridAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void ColorGridAccessible::install()
{
    // Qt keeps a factory installed twice once.
    QAccessible::installFactory(createColorGridAccessible);
}

#include "colorgridaccessible.moc"
