#include "dialogs/dialogtweaks.h"

#include "dialogs/dialogframe.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>

namespace DialogTweaks {

void keepAbove(QWidget *dialog)
{
    DialogFrame::closeButtonOnly(*dialog);
}

QScreen *screenOf(QWidget *w)
{
    return w && w->isVisible() && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

void centreOnOwner(QWidget &dialog, const QMargins &frame)
{
    QWidget *owner = dialog.parentWidget();
    const QRect area = owner && owner->isVisible() && !owner->isMinimized() ? owner->frameGeometry()
                                                                            : screenOf(owner)->geometry();
    const QSize outer = dialog.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QPoint frameAt = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    dialog.setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), dialog.size()));
}

// The effects box shares its grid row with the sample box, whose text takes
// no room of its own: the row keeps the box's height so that the sample
// still shows the chosen font. The effects are the group box of check boxes
// in the dialog's grid layout, Qt 6.4 internals that
// DesktopDialogsTest::fontDialogOffersNoEffects and
// DesktopDialogsTest::fontDialogSampleShowsFont guard.
void hideFontEffects(QFontDialog &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>()) {
        if (group->findChildren<QCheckBox *>().isEmpty())
            continue;
        const int index = grid ? grid->indexOf(group) : -1;
        if (index >= 0) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            grid->setRowMinimumHeight(row, group->sizeHint().height());
        }
        group->hide();
    }
}

// The family, style and size lists are the dialog's three list views, in
// that order; their labels name the line edits above them. Qt 6.4
// internals that DesktopDialogsTest::fontDialogNamesItsLists guards.
void nameFontLists(QFontDialog &dialog)
{
    const QList<QListView *> lists = dialog.findChildren<QListView *>();
    const QStringList names{QStringLiteral("Font"), QStringLiteral("Font style"), QStringLiteral("Size")};
    if (lists.size() != names.size())
        return;
    for (int i = 0; i < names.size(); ++i)
        lists[i]->setAccessibleName(names[i]);
}

// The basic colors are the dialog's first child of Qt's internal class
// QWellArray (the custom colors are the second), named by the label whose
// buddy it is: Qt 6.4 internals that
// DesktopDialogsTest::colorDialogStartsOnColorWithBasicColorsOnly and
// DesktopDialogsTest::colorDialogKeepsBasicColorsLabel guard.
void showBasicColorsOnly(QColorDialog &dialog)
{
    QWidget *basic = nullptr;
    for (QWidget *w : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->inherits("QWellArray")) {
            basic = w;
            break;
        }
    if (!basic)
        return;
    for (QWidget *w : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *label = qobject_cast<QLabel *>(w);
        const bool keep
            = w == basic || (label && label->buddy() == basic) || qobject_cast<QDialogButtonBox *>(w);
        if (!keep && !w->isWindow())
            w->hide();
    }
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace DialogTweaks
