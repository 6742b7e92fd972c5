#include "accessibility/comboboxaccessible.h"

#include "accessibility/announcer.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QTimer>

namespace {

/// The combo box with no children: its text is the item it shows, which a
/// screen reader takes as its value.
class ComboBoxValue : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxValue(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        // A change the user makes on the closed box is told; the open list
        // reads its own items. It is told after what the change sets off in
        // the dialog (the font dialog refills its lists), which a screen
        // reader would read over it.
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
            if (box->hasFocus() && !box->view()->isVisible())
                QTimer::singleShot(0, box, [box] { Announcer::announce(box->window(), box->currentText()); });
        });
    }

    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // The shown item is also the name, as Qt has it on this desktop: the
    // label names the box through its relation.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The text interface: the shown item, read only, with no caret.
    QString text(int start, int end) const override { return box()->currentText().mid(start, end - start); }
    int characterCount() const override { return int(box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface *createComboBoxAccessible(const QString &className, QObject *object)
{
    auto *box = qobject_cast<QComboBox *>(object);
    if (className == QLatin1String("QComboBox") && box && !box->isEditable())
        return new ComboBoxValue(box);
    return nullptr;
}

} // namespace

void ComboBoxAccessible::install()
{
    // Qt keeps a factory installed twice once.
    QAccessible::installFactory(createComboBoxAccessible);
}
