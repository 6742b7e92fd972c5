/*
 * Checks what a user sees, types and gets back in the font, color and print setup dialogs that
 * QtPlatform opens. A typical test queues an answer with whenShown, then makes the platform call,
 * which holds the test in the dialog's own event loop while the answer inspects the open dialog,
 * works its controls and closes it. The call's result and the caller's value, passed in by
 * reference, are compared afterwards: accepting returns true with the new value, rejecting returns
 * false with the old one. The order matters, because an answer queued after the call would come
 * too late. The helpers in the unnamed namespace find controls by label, role or object name, and
 * some checks rest on class and object names inside Qt.
 */
#include "platform/qtplatform.h"
#include "values/colorname.h"

#include <QAccessible>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs answer on the dialog of type D once it is shown modally. A dialog
// that a failed check left open is closed.
template <typename D> void whenShown(const std::function<void(D &)> &answer)
{
    // A zero timer fires at the next pass of an event loop, and here that is the loop the modal
    // dialog starts. The lambda keeps its own copy of answer, since the reference passed in ends
    // with the whenShown call. What answer itself captures by reference are locals of the test,
    // which outlive the dialog.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            // A failed QVERIFY or QCOMPARE in answer returns from answer only, not from the test.
            // Without this guard the dialog would stay open and the platform call would not come
            // back.
            const auto close = qScopeGuard([dialog] {
                // An answer that has already accepted or rejected the dialog has hidden it.
                // Rejecting it again would replace an accepted result.
                if (dialog->isVisible())
                    dialog->reject();
            });
            answer(*dialog);
        } else
            QTest::qFail("no dialog open", __FILE__, __LINE__);
    });
}

// False for an empty list, so a caller that wants proof that something is hidden must first check
// that it found the widgets.
bool anyVisible(const QList<QWidget *> &widgets)
{
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget *w) { return w->isVisible(); });
}

// The font dialog's size box, found as a user finds it: the box the "Size"
// label names.
QLineEdit *sizeBox(const QFontDialog &dialog)
{
    // The text is compared with Qt's own translation, ampersand included, so the label is also
    // found when Qt's texts are translated.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text() == QFontDialog::tr("&Size"))
            return qobject_cast<QLineEdit *>(label->buddy());
    // Null when no label matches, and also when the label's buddy is not a line edit. Callers
    // check for it before they use the box.
    return nullptr;
}

// Null when the dialog has no button box or the box has no OK button.
QPushButton *okButton(const QFontDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// Both printers have Letter, while A4 and A5 belong to alpha alone and Legal to beta alone, so a
// change of printer can be tried with a paper that carries over and with one that does not. The
// current paper, A5, is not alpha's usual A4: a dialog that opened on the usual paper instead of
// the current one would be noticed.
PrintSetupOffer twoPrinters()
{
    PrintSetupOffer offer;
    offer.printers = {QStringLiteral("alpha"), QStringLiteral("beta")};
    offer.papers.insert(QStringLiteral("alpha"),
        {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter), QPageSize(QPageSize::A5)});
    offer.papers.insert(QStringLiteral("beta"), {QPageSize(QPageSize::Legal), QPageSize(QPageSize::Letter)});
    offer.usualPaper.insert(QStringLiteral("alpha"), QPageSize(QPageSize::A4));
    offer.usualPaper.insert(QStringLiteral("beta"), QPageSize(QPageSize::Letter));
    offer.current = {QStringLiteral("alpha"), QPageSize(QPageSize::A5), QPageLayout::Landscape};
    return offer;
}

// Ends the whole test program when the widget is absent, so callers use the result without a null
// check. QVERIFY would not compile here, as it returns without a value.
template <typename W> W *child(QWidget &dialog, const char *name)
{
    auto *w = dialog.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in the dialog", name);
    return w;
}

} // namespace

// The desktop's font, color and print setup dialogs as the program shows
// them.
class DesktopDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The effects are the dialog's check boxes. They still exist as children, and the test wants
    // them hidden, not gone.
    void fontDialogOffersNoEffects()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 12, false, false};
        // Set inside the answer and checked at the end: a false result from chooseFont alone would
        // not prove that a dialog had been open.
        bool seen = false;
        whenShown<QFontDialog>([&](QFontDialog &dialog) {
            seen = true;
            // The checks below look at Qt's own widgets, which a native dialog would not show.
            QVERIFY(dialog.testOption(QFontDialog::DontUseNativeDialog));
            QList<QWidget *> effects;
            for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
                effects << box;
            // Needed before the next check, which an empty list would pass.
            QVERIFY(!effects.isEmpty());
            QVERIFY(!anyVisible(effects));
            dialog.reject();
        });
        QVERIFY(!platform.chooseFont(font));
        QVERIFY(seen);
        // A rejected dialog must leave the caller's font as it was.
        QCOMPARE(font.name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(font.size, 12.0f);
    }

    // The family, style and size lists carry the names of their boxes, and
    // the program names the right ones: each list shows what its box holds.
    void fontDialogNamesItsLists()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 12, true, false};
        whenShown<QFontDialog>([](QFontDialog &dialog) {
            // Lets events that are still pending run before the names and current rows are read.
            QApplication::processEvents();
            const QList<QListView *> lists = dialog.findChildren<QListView *>();
            // Also keeps the loop below in range, since a failed comparison leaves the answer
            // here.
            QCOMPARE(lists.size(), 3);
            // The lists are matched by position. findChildren gives siblings in the order they
            // were added to their parent, so this order of family, style and size must agree with
            // the order in which Qt builds them.
            const QStringList names{
                QStringLiteral("Font"), QStringLiteral("Font style"), QStringLiteral("Size")};
            // The start font read back from the lists: bold is true and italic false, which makes
            // the style row "Bold".
            const QStringList shown{
                QStringLiteral("DejaVu Sans"), QStringLiteral("Bold"), QStringLiteral("12")};
            for (int i = 0; i < 3; ++i) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(lists[i]);
                QCOMPARE(iface->text(QAccessible::Name), names[i]);
                QCOMPARE(lists[i]->currentIndex().data().toString(), shown[i]);
            }
            dialog.reject();
        });
        QVERIFY(!platform.chooseFont(font));
    }

    // With the effects hidden, the sample box still has room for its text
    // and shows it in the chosen font.
    void fontDialogSampleShowsFont()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Serif"), 12, false, false};
        whenShown<QFontDialog>([](QFontDialog &dialog) {
            // Differs from the start font in family and size, so the sample passes only if it
            // follows the dialog's current font.
            QFont f(QStringLiteral("DejaVu Sans Mono"));
            f.setPointSize(20);
            dialog.setCurrentFont(f);
            QApplication::processEvents();
            auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
            QVERIFY(sample);
            QVERIFY(sample->isVisible());
            QCOMPARE(sample->font().family(), QStringLiteral("DejaVu Sans Mono"));
            const int textHeight = QFontMetrics(sample->font()).height();
            // A box squeezed by the layout would be lower than one line of its own font and cut
            // the text. On failure both heights are printed.
            QVERIFY2(sample->height() >= textHeight,
                qPrintable(
                    QStringLiteral("%1 px for text %2 px high").arg(sample->height()).arg(textHeight)));
            dialog.reject();
        });
        QVERIFY(!platform.chooseFont(font));
    }

    // OK without a change gives back the start font, also when its family is
    // not installed and its size has a fraction the dialog cannot show.
    void fontDialogUnchangedKeepsFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("serif regular") << "DejaVu Serif" << 14.0f << false << false;
        QTest::newRow("sans regular") << "DejaVu Sans" << 10.0f << false << false;
        QTest::newRow("sans bold italic") << "DejaVu Sans" << 11.0f << true << true;
        // The hard row: 9.75 rounded to the whole size 10, or the name replaced by that of the
        // installed family drawn in its place, would fail the comparisons.
        QTest::newRow("stand-in, fraction") << "MS Sans Serif" << 9.75f << true << false;
    }
    void fontDialogUnchangedKeepsFont()
    {
        QFETCH(QString, name);
        QFETCH(float, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QtPlatform platform;
        FontChoice font{name, size, bold, italic};
        // Accepts at once, so whatever differs afterwards was changed by opening and closing the
        // dialog.
        whenShown<QFontDialog>([](QFontDialog &dialog) { dialog.accept(); });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.name, name);
        QCOMPARE(font.size, size);
        QCOMPARE(font.bold, bold);
        QCOMPARE(font.italic, italic);
    }

    // The choice differs from the start font in family, size and italic, so none of the values
    // checked can be a leftover of the start font.
    void fontDialogReturnsChoice()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 10, false, false};
        whenShown<QFontDialog>([](QFontDialog &dialog) {
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(16);
            f.setItalic(true);
            // Stands for the user's picks in the three lists.
            dialog.setCurrentFont(f);
            dialog.accept();
        });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.size, 16.0f);
        QVERIFY(font.italic);
    }

    // The program finds Qt's size box as the dialog's one box with a
    // whole-number validator, and its sample by name: Qt internals. Should a
    // Qt release change them, this fails (the dialog would fall back to
    // whole sizes).
    void fontDialogSizeBoxIsFound()
    {
        // Built directly, not through QtPlatform, and not shown: the child widgets can be searched
        // without opening it.
        QFontDialog dialog;
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        QList<QLineEdit *> whole;
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
            if (qobject_cast<const QIntValidator *>(edit->validator()))
                whole << edit;
        QCOMPARE(whole.size(), 1);
        QVERIFY(sizeBox(dialog));
        // The two ways to the size box, by validator and by label, must lead to the same widget,
        // or the tests that type into sizeBox would be working another box than the program does.
        QCOMPARE(whole[0], sizeBox(dialog));
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit")));
        QVERIFY(okButton(dialog));
    }

    // The dialog opens on the size the text has, fraction and all, and a size
    // typed with the full stop or the locale's decimal sign is taken as typed:
    // the box keeps it, the sample shows it and names the size drawn, OK
    // gives it back.
    void fontDialogTakesTypedSize_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("title"); // the sample's
        const QString asTyped = QStringLiteral("Sample");
        QTest::newRow("full stop") << "C"
                                   << "9.75"
                                   << "9.75" << 9.75f << asTyped;
        QTest::newRow("another fraction") << "C"
                                          << "9.75"
                                          << "10.5" << 10.5f << asTyped;
        // At 96 dots an inch a point is 96/72 pixels: 14 points are 18.67 pixels, drawn in 19, and
        // 19 pixels are 14.25 points. By contrast 9.75 points are exactly 13 pixels and 10.5 are
        // 14, so those rows keep the plain title.
        QTest::newRow("whole, drawn 14.25") << "C"
                                            << "9.75"
                                            << "14" << 14.0f << "Sample: drawn at 14.25 points";
        QTest::newRow("7.8, drawn 7.5") << "C"
                                        << "9.75"
                                        << "7.8" << 7.8f << "Sample: drawn at 7.5 points";
        QTest::newRow("decimal comma") << "de_DE"
                                       << "9,75"
                                       << "11,25" << 11.25f << asTyped;
        // 12.5 points are 16.67 pixels, drawn in 17, which are 12.75 points. The title writes that
        // size with the locale's comma.
        QTest::newRow("decimal comma, drawn 12,75") << "de_DE"
                                                    << "9,75"
                                                    << "12,5" << 12.5f << "Sample: drawn at 12,75 points";
        // Typed with a full stop where the locale has a comma: the box keeps the full stop, while
        // the title still uses the comma. 8.5 points are 11.33 pixels, drawn in 11, which are 8.25
        // points.
        QTest::newRow("full stop, comma locale") << "de_DE"
                                                 << "9,75"
                                                 << "8.5" << 8.5f << "Sample: drawn at 8,25 points";
    }
    void fontDialogTakesTypedSize()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(float, size);
        // Must come before the dialog opens, as the size it opens on is already written with the
        // locale's decimal sign.
        QLocale::setDefault(QLocale(locale));
        // The default locale belongs to the whole process. The guard sets it back to C also when a
        // check ends the test early, so later tests do not inherit the comma.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 9.75f, false, false};
        whenShown<QFontDialog>([&](QFontDialog &dialog) {
            QLineEdit *box = sizeBox(dialog);
            QVERIFY(box);
            QCOMPARE(box->text(), shown);
            // With everything selected, the first key typed replaces the old size instead of
            // adding to it.
            box->selectAll();
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
            auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
            QVERIFY(sample);
            // The sample's font holds the size as typed, not the size drawn: for 7.8 this is 7.8,
            // and only the title speaks of 7.5.
            QCOMPARE(float(sample->font().pointSizeF()), size);
            // The screen draws whole pixels (7.8 points are 10.4 pixels at
            // 96 dots an inch, drawn in 10, 7.5 points): where the size
            // drawn is another, the sample's title names it.
            auto *sampleBox = qobject_cast<QGroupBox *>(sample->parentWidget());
            QVERIFY(sampleBox);
            // QTEST compares with the "title" column of the current data row, so that column needs
            // no QFETCH.
            QTEST(sampleBox->title(), "title");
            QVERIFY(okButton(dialog)->isEnabled());
            okButton(dialog)->click();
        });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.size, size);
    }

    // A size the box cannot take stays in the box as typed, and OK refuses
    // it; nothing is changed into another size.
    void fontDialogRefusesSizeItCannotTake_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("below one") << "0.5";
        QTest::newRow("decimal sign alone") << ".";
        QTest::newRow("too large") << "600";
    }
    void fontDialogRefusesSizeItCannotTake()
    {
        QFETCH(QString, typed);
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 12, false, false};
        whenShown<QFontDialog>([&](QFontDialog &dialog) {
            QLineEdit *box = sizeBox(dialog);
            QVERIFY(box);
            box->selectAll();
            // The "nothing" row types no keys at all, so the selected 12 has to be deleted first
            // or it would still be in the box.
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
            QVERIFY(!okButton(dialog)->isEnabled());
            // Return in a line edit normally presses the dialog's default button. The dialog must
            // stay open here too, not just show a disabled OK.
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        QVERIFY(!platform.chooseFont(font));
        QCOMPARE(font.size, 12.0f);
    }

    // A family chosen after a fractional size keeps that size.
    void fontDialogFamilyChangeKeepsTypedSize()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 9.75f, false, false};
        whenShown<QFontDialog>([&](QFontDialog &dialog) {
            // Puts a whole size, 20, into the dialog first, so that a family change which brought
            // back an earlier size, 20 or the 9.75 at the start, would show up in place of 7.5.
            QFont other(QStringLiteral("DejaVu Serif"));
            other.setPointSize(20);
            dialog.setCurrentFont(other);
            QLineEdit *box = sizeBox(dialog);
            QVERIFY(box);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("7.5"));
            // The family list is the first of the dialog's lists. value(0) gives null for an empty
            // result, where an index would be out of range.
            auto *families = dialog.findChildren<QListView *>().value(0);
            QVERIFY(families);
            // Asks for one exact hit, since "DejaVu Sans" is also the beginning of other family
            // names. Without a hit, value(0) is an invalid index, which the next check catches.
            const QModelIndex mono = families->model()
                                         ->match(families->model()->index(0, 0), Qt::DisplayRole,
                                             QStringLiteral("DejaVu Sans Mono"), 1, Qt::MatchExactly)
                                         .value(0);
            QVERIFY(mono.isValid());
            families->setCurrentIndex(mono);
            // Checked right after the family change, before OK, to tell a box that was rewritten
            // from a size lost on the way back.
            QCOMPARE(box->text(), QStringLiteral("7.5"));
            okButton(dialog)->click();
        });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.name, QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(font.size, 7.5f);
    }

    // Only the basic colors are offered: no custom wells, no button that
    // adds to them, no picker to define a color, and no gap where they were.
    void colorDialogStartsOnColorWithBasicColorsOnly()
    {
        QtPlatform platform;
        int color = 8454143; // red 255, green 255, blue 128
        whenShown<QColorDialog>([](QColorDialog &dialog) {
            QCOMPARE(dialog.currentColor(), QColor(255, 255, 128));
            QApplication::processEvents();
            QList<QWidget *> custom;
            for (QPushButton *button : dialog.findChildren<QPushButton *>())
                if (button->text() == QColorDialog::tr("&Add to Custom Colors"))
                    custom << button;
            // Proves that the search found the button, as the check for hidden widgets would pass
            // on an empty list.
            QCOMPARE(custom.size(), 1);
            QVERIFY(!anyVisible(custom));
            QWidget *basic = nullptr;
            int wells = 0, shownWells = 0;
            QList<QWidget *> pickers;
            for (QWidget *w : dialog.findChildren<QWidget *>()) {
                // These are private classes of Qt with no public header, so they are recognised by
                // class name.
                if (w->inherits("QWellArray")) {
                    ++wells;
                    shownWells += w->isVisible();
                    if (w->isVisible())
                        basic = w;
                }
                if (w->inherits("QColorPicker") || w->inherits("QColorLuminancePicker")
                    || w->inherits("QColorShower"))
                    pickers << w;
            }
            // Two grids exist, the basic and the custom colors, and one of them may be visible.
            // That one is kept in basic and measured below.
            QCOMPARE(wells, 2);
            QCOMPARE(shownWells, 1);
            QVERIFY(basic);
            QCOMPARE(pickers.size(), 3);
            QVERIFY(!anyVisible(pickers));
            // The buttons sit right under the basic colors, and the dialog
            // is no wider than they are with the margins.
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->isVisible());
            const int gap = buttons->geometry().top() - basic->geometry().bottom();
            // The limits are multiples of the text height, not fixed pixels, so they hold for
            // other fonts and screen scales.
            QVERIFY2(gap < 3 * basic->fontMetrics().height(), qPrintable(QString::number(gap)));
            const int spare = dialog.width() - basic->width();
            QVERIFY2(spare < 4 * basic->fontMetrics().height(), qPrintable(QString::number(spare)));
            dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog.accept();
        });
        QVERIFY(platform.chooseColor(color));
        // The int holds red in the lowest byte, then green, then blue: red 0x10, green 0x20 and
        // blue 0x30 give 0x302010. Read the same way, the start value 8454143 is 0x80FFFF, with
        // blue 0x80, or 128.
        QCOMPARE(color, 0x302010);
    }

    // The basic colors keep their label, and with it their access key: the
    // program finds the label as the one whose buddy is the shown wells.
    void colorDialogKeepsBasicColorsLabel()
    {
        QtPlatform platform;
        int color = 0;
        whenShown<QColorDialog>([](QColorDialog &dialog) {
            QApplication::processEvents();
            QLabel *basic = nullptr;
            for (QLabel *label : dialog.findChildren<QLabel *>())
                if (label->text() == QColorDialog::tr("&Basic colors"))
                    basic = label;
            QVERIFY(basic);
            QVERIFY(basic->isVisible());
            // The dialog has two grids of this class, so the class alone is not enough: the next
            // check makes sure that the buddy is the visible one.
            QVERIFY(basic->buddy() && basic->buddy()->inherits("QWellArray"));
            QVERIFY(basic->buddy()->isVisible());
            dialog.reject();
        });
        QVERIFY(!platform.chooseColor(color));
    }

    // A screen reader reads each basic color by the cell the keyboard is
    // on, as the dialog numbers its colors: the dialog set to a basic color
    // puts the keyboard on that color's cell.
    void colorGridReadsEachCell()
    {
        QtPlatform platform;
        int color = 0;
        whenShown<QColorDialog>([](QColorDialog &dialog) {
            QWidget *grid = nullptr;
            for (QWidget *w : dialog.findChildren<QWidget *>())
                if (w->inherits("QWellArray") && w->isVisible())
                    grid = w;
            QVERIFY(grid);
            // The keyboard focus must be on the grid before its focused cell is asked for below.
            grid->setFocus();
            QApplication::processEvents();
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
            QVERIFY(list);
            QCOMPARE(list->role(), QAccessible::List);
            QCOMPARE(list->childCount(), 48);
            // Both ends of the 48 colors and some between. The ends would match even if rows and
            // columns were swapped, but index 1 is a different cell when counted down a column
            // than when counted along a row.
            for (int index : {0, 1, 5, 6, 17, 40, 47}) {
                const QColor basic = QColorDialog::standardColor(index);
                dialog.setCurrentColor(basic);
                QAccessibleInterface *cell = list->focusChild();
                QVERIFY(cell);
                QVERIFY(cell->state().focused);
                // spokenColor supplies the expected text here, so this checks which cell is read.
                // The wording itself is checked by colorNames.
                QCOMPARE(cell->text(QAccessible::Name), spokenColor(basic));
                // indexOfChild gives -1 for an interface that is not a child, so the focused cell
                // must be one the list itself counts.
                QCOMPARE(list->indexOfChild(cell) >= 0, true);
            }
            dialog.reject();
        });
        QVERIFY(!platform.chooseColor(color));
    }

    // The spoken text is a color name followed by the three channel values, so colors that share a
    // name can still be told apart by ear.
    void colorNames_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("black") << QColor(0, 0, 0) << "black, red 0, green 0, blue 0";
        QTest::newRow("white") << QColor(255, 255, 255) << "white, red 255, green 255, blue 255";
        QTest::newRow("grey") << QColor(128, 128, 128) << "grey, red 128, green 128, blue 128";
        // The channels differ by up to 20 and the color still counts as a grey, here a light one.
        QTest::newRow("near grey") << QColor(200, 190, 210) << "light grey, red 200, green 190, blue 210";
        QTest::newRow("red") << QColor(255, 0, 0) << "red, red 255, green 0, blue 0";
        // The hue is about 351 degrees, on the far side of the wrap from plain red at 0. Both must
        // be called red.
        QTest::newRow("red past 345") << QColor(255, 0, 40) << "red, red 255, green 0, blue 40";
        QTest::newRow("dark red") << QColor(85, 0, 0) << "dark red, red 85, green 0, blue 0";
        QTest::newRow("light blue") << QColor(170, 170, 255) << "light blue, red 170, green 170, blue 255";
        QTest::newRow("orange") << QColor(255, 128, 0) << "orange, red 255, green 128, blue 0";
        // Brown and the orange above have practically the same hue, 30 degrees. The name is
        // decided by how dark the color is.
        QTest::newRow("brown") << QColor(120, 60, 0) << "brown, red 120, green 60, blue 0";
        QTest::newRow("cyan") << QColor(0, 255, 255) << "cyan, red 0, green 255, blue 255";
        QTest::newRow("magenta") << QColor(170, 0, 127) << "magenta, red 170, green 0, blue 127";
    }

    void colorNames()
    {
        QFETCH(QColor, color);
        QFETCH(QString, spoken);
        QCOMPARE(spokenColor(color), spoken);
    }

    void colorDialogCancelLeavesColor()
    {
        QtPlatform platform;
        int color = 0x123456;
        whenShown<QColorDialog>([](QColorDialog &dialog) {
            // Moves the dialog away from the start color before cancelling, so a value written
            // back in spite of the cancel would be seen.
            dialog.setCurrentColor(Qt::red);
            dialog.reject();
        });
        QVERIFY(!platform.chooseColor(color));
        QCOMPARE(color, 0x123456);
    }

    // Print Setup opens on the current choice; another printer brings its
    // own papers, on the paper shown when it has it, else its usual one.
    void printSetupDialogTakesChoice()
    {
        QtPlatform platform;
        const PrintSetupOffer offer = twoPrinters();
        // The caller's choice starts as the offer's current one, and printSetup changes it only
        // when the dialog is accepted.
        PrintSetupChoice choice = offer.current;
        whenShown<QDialog>([](QDialog &dialog) {
            // The cast to QDialog accepts any kind of dialog, so the title makes sure that this is
            // the right one.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Setup"));
            auto *printers = child<QComboBox>(dialog, "printerBox");
            auto *papers = child<QComboBox>(dialog, "paperBox");
            QCOMPARE(printers->currentText(), QStringLiteral("alpha"));
            QCOMPARE(papers->count(), 3);
            QCOMPARE(papers->currentText(), QPageSize(QPageSize::A5).name());
            QVERIFY(child<QRadioButton>(dialog, "landscapeButton")->isChecked());
            // From here the papers follow the printer. Beta has no A5, so its usual Letter comes
            // up; Legal is then picked, which alpha lacks, so alpha shows its usual A4; Letter is
            // picked next, and as beta has it too, the paper remains Letter.
            printers->setCurrentText(QStringLiteral("beta"));
            QCOMPARE(papers->count(), 2);
            QCOMPARE(papers->currentText(), QPageSize(QPageSize::Letter).name());
            papers->setCurrentText(QPageSize(QPageSize::Legal).name());
            printers->setCurrentText(QStringLiteral("alpha"));
            QCOMPARE(papers->currentText(), QPageSize(QPageSize::A4).name());
            papers->setCurrentText(QPageSize(QPageSize::Letter).name());
            printers->setCurrentText(QStringLiteral("beta"));
            QCOMPARE(papers->currentText(), QPageSize(QPageSize::Letter).name());
            child<QRadioButton>(dialog, "portraitButton")->setChecked(true);
            dialog.accept();
        });
        QVERIFY(platform.printSetup(offer, choice));
        QCOMPARE(choice.printer, QStringLiteral("beta"));
        // Compares the paper by its size, not by its name or identity as an object.
        QVERIFY(choice.paper.isEquivalentTo(QPageSize(QPageSize::Letter)));
        QCOMPARE(choice.orientation, QPageLayout::Portrait);
    }

    // Qt's combo box shows its item in a list that reports no selection: a
    // screen reader finds the value in the box's own text instead.
    void printSetupBoxesReadTheirItem()
    {
        QtPlatform platform;
        const PrintSetupOffer offer = twoPrinters();
        PrintSetupChoice choice = offer.current;
        whenShown<QDialog>([](QDialog &dialog) {
            for (const char *name : {"printerBox", "paperBox"}) {
                auto *box = child<QComboBox>(dialog, name);
                // Moves each box to its second item and back to its first, so the text read out
                // has to follow the box and cannot be a value kept from the first reading.
                for (int i : {1, 0}) {
                    box->setCurrentIndex(i);
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
                    QVERIFY(iface);
                    QCOMPARE(iface->role(), QAccessible::ComboBox);
                    // No children means that the list, with its missing selection, is not offered
                    // to the screen reader at all.
                    QCOMPARE(iface->childCount(), 0);
                    QCOMPARE(iface->text(QAccessible::Value), box->currentText());
                    QCOMPARE(iface->text(QAccessible::Name), box->currentText());
                    QAccessibleTextInterface *text = iface->textInterface();
                    QVERIFY(text);
                    QCOMPARE(text->text(0, text->characterCount()), box->currentText());
                }
            }
            dialog.reject();
        });
        QVERIFY(!platform.printSetup(offer, choice));
    }

    // Changes the printer, which also brings beta's Letter in place of A5, and the orientation, so
    // all three values would differ if the cancel did not hold.
    void printSetupDialogCancelLeavesChoice()
    {
        QtPlatform platform;
        const PrintSetupOffer offer = twoPrinters();
        PrintSetupChoice choice = offer.current;
        whenShown<QDialog>([](QDialog &dialog) {
            child<QComboBox>(dialog, "printerBox")->setCurrentText(QStringLiteral("beta"));
            child<QRadioButton>(dialog, "portraitButton")->setChecked(true);
            dialog.reject();
        });
        QVERIFY(!platform.printSetup(offer, choice));
        QCOMPARE(choice.printer, QStringLiteral("alpha"));
        QVERIFY(choice.paper.isEquivalentTo(QPageSize(QPageSize::A5)));
        QCOMPARE(choice.orientation, QPageLayout::Landscape);
    }

    // No dialog can open: a box in its place says why.
    void printSetupUnavailableSaysWhy()
    {
        QtPlatform platform;
        PrintSetupOffer offer;
        offer.unavailable = QStringLiteral("No printer is installed, or the print service is not running");
        PrintSetupChoice choice;
        // Filled in by the answer and compared after the call. Had no box opened, both would still
        // be empty and the comparisons would fail.
        QString shown, title;
        whenShown<QMessageBox>([&](QMessageBox &box) {
            shown = box.text();
            title = box.windowTitle();
            box.accept();
        });
        // Closing the box with accept still gives false, since no print setup was chosen.
        QVERIFY(!platform.printSetup(offer, choice));
        // The reason comes without a full stop, and the box shows it as a sentence with one.
        QCOMPARE(shown, QStringLiteral("No printer is installed, or the print service is not running."));
        QCOMPARE(title, QStringLiteral("Print Setup"));
    }
};

// Creates the QApplication that the widgets and the timer in whenShown need, then runs the private
// slots as tests. A slot ending in _data is not a test itself but supplies the rows for the slot
// it is named after.
QTEST_MAIN(DesktopDialogsTest)
#include "tst_desktopdialogs.moc"
