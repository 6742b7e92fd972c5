#pragma once

#include "desktop/x11window.h"

#include <QInputDialog>
#include <QLayout>
#include <QPointer>
#include <QShowEvent>

class QColorDialog;
class QFontDialog;
class QScreen;

/// What the program changes in Qt's message boxes and dialogs: where they
/// open, their frame, and what the font and color dialogs offer.
namespace DialogTweaks {

/// Message boxes and dialogs stay above the main window, which is topmost,
/// and keep a dialog's frame: a title and a close box, nothing to minimise.
void keepAbove(QWidget *dialog);

/// The monitor a window is on; a window not shown yet opens on the primary one.
QScreen *screenOf(QWidget *w);

/// Centres dialog, its frame included, on its owner, or on the owner's screen
/// while the owner is minimised or not shown yet (a startup message).
void centreOnOwner(QWidget &dialog, const QMargins &frame);

/// The program sets no underline or strikeout: the font dialog offers none.
void hideFontEffects(QFontDialog &dialog);

/// The font dialog's family, style and size lists carry the names of the
/// boxes above them, for a screen reader.
void nameFontLists(QFontDialog &dialog);

/// The color dialog offers the basic colors only: no custom wells, no
/// picker to define a color, and the dialog shrinks to what is left.
void showBasicColorsOnly(QColorDialog &dialog);

/// A dialog that opens centred on its owner. Until the window manager has
/// framed it, the owner's frame stands in for its own; once framed, it is
/// centred again with its real frame.
template <class Dialog> class Centred : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent *event) override
    {
        Dialog::showEvent(event); // the dialog takes its final size here
        QWidget *owner = this->parentWidget();
        const QMargins guess = owner ? X11Window::frameExtents(*owner).value_or(QMargins()) : QMargins();
        centreOnOwner(*this, guess);
        if (m_watcher)
            return;
        m_watcher = new X11Window::PropertyWatcher(this, this, "_NET_FRAME_EXTENTS");
        QObject::connect(m_watcher, &X11Window::PropertyWatcher::changed, this, [this, guess] {
            const std::optional<QMargins> frame = X11Window::frameExtents(*this);
            if (frame && *frame != guess)
                centreOnOwner(*this, *frame);
            m_watcher->deleteLater();
        });
    }

private:
    QPointer<X11Window::PropertyWatcher> m_watcher;
};

/// The Find box at the size of what it shows, as a message box is: nothing to
/// resize or maximise. Qt lays the dialog out when it is first shown.
class FixedInputDialog : public Centred<QInputDialog> {
public:
    using Centred<QInputDialog>::Centred;

protected:
    void showEvent(QShowEvent *event) override
    {
        if (layout())
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        Centred<QInputDialog>::showEvent(event);
    }
};

} // namespace DialogTweaks
