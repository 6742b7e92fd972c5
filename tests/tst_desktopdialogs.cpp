#include "platform/qtplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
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
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            answer(*dialog);
        } else
            QTest::qFail("no dialog open", __FILE__, __LINE__);
    });
}

bool anyVisible(const QList<QWidget *> &widgets)
{
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget *w) { return w->isVisible(); });
}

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

template <typename W> W *child(QWidget &dialog, const char *name)
{
    auto *w = dialog.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in the dialog", name);
    return w;
}

} // namespace

// The desktop's font, colour and print setup dialogs as the program shows
// them.
class DesktopDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void fontDialogOffersNoEffects()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 12, false, false};
        bool seen = false;
        whenShown<QFontDialog>([&](QFontDialog &dialog) {
            seen = true;
            QVERIFY(dialog.testOption(QFontDialog::DontUseNativeDialog));
            QList<QWidget *> effects;
            for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
                effects << box;
            QVERIFY(!effects.isEmpty());
            QVERIFY(!anyVisible(effects));
            dialog.reject();
        });
        QVERIFY(!platform.chooseFont(font));
        QVERIFY(seen);
        QCOMPARE(font.name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(font.size, 12.0f);
    }

    // With the effects hidden, the sample box still has room for its text
    // and shows it in the chosen font.
    void fontDialogSampleShowsFont()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Serif"), 12, false, false};
        whenShown<QFontDialog>([](QFontDialog &dialog) {
            QFont f(QStringLiteral("DejaVu Sans Mono"));
            f.setPointSize(20);
            dialog.setCurrentFont(f);
            QApplication::processEvents();
            auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
            QVERIFY(sample);
            QVERIFY(sample->isVisible());
            QCOMPARE(sample->font().family(), QStringLiteral("DejaVu Sans Mono"));
            const int textHeight = QFontMetrics(sample->font()).height();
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
        whenShown<QFontDialog>([](QFontDialog &dialog) { dialog.accept(); });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.name, name);
        QCOMPARE(font.size, size);
        QCOMPARE(font.bold, bold);
        QCOMPARE(font.italic, italic);
    }

    void fontDialogReturnsChoice()
    {
        QtPlatform platform;
        FontChoice font{QStringLiteral("DejaVu Sans"), 10, false, false};
        whenShown<QFontDialog>([](QFontDialog &dialog) {
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(16);
            f.setItalic(true);
            dialog.setCurrentFont(f);
            dialog.accept();
        });
        QVERIFY(platform.chooseFont(font));
        QCOMPARE(font.name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.size, 16.0f);
        QVERIFY(font.italic);
    }

    // Only the basic colours are offered: no custom wells, no button that
    // adds to them, no picker to define a colour, and no gap where they were.
    void colourDialogStartsOnColourWithBasicColoursOnly()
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
            QCOMPARE(custom.size(), 1);
            QVERIFY(!anyVisible(custom));
            QWidget *basic = nullptr;
            int wells = 0, shownWells = 0;
            QList<QWidget *> pickers;
            for (QWidget *w : dialog.findChildren<QWidget *>()) {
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
            QCOMPARE(wells, 2);
            QCOMPARE(shownWells, 1);
            QVERIFY(basic);
            QCOMPARE(pickers.size(), 3);
            QVERIFY(!anyVisible(pickers));
            // The buttons sit right under the basic colours, and the dialog
            // is no wider than they are with the margins.
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->isVisible());
            const int gap = buttons->geometry().top() - basic->geometry().bottom();
            QVERIFY2(gap < 3 * basic->fontMetrics().height(), qPrintable(QString::number(gap)));
            const int spare = dialog.width() - basic->width();
            QVERIFY2(spare < 4 * basic->fontMetrics().height(), qPrintable(QString::number(spare)));
            dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog.accept();
        });
        QVERIFY(platform.chooseColor(color));
        QCOMPARE(color, 0x302010);
    }

    void colourDialogCancelLeavesColour()
    {
        QtPlatform platform;
        int color = 0x123456;
        whenShown<QColorDialog>([](QColorDialog &dialog) {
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
        PrintSetupChoice choice = offer.current;
        whenShown<QDialog>([](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Setup"));
            auto *printers = child<QComboBox>(dialog, "printerBox");
            auto *papers = child<QComboBox>(dialog, "paperBox");
            QCOMPARE(printers->currentText(), QStringLiteral("alpha"));
            QCOMPARE(papers->count(), 3);
            QCOMPARE(papers->currentText(), QPageSize(QPageSize::A5).name());
            QVERIFY(child<QRadioButton>(dialog, "landscapeButton")->isChecked());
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
        QVERIFY(choice.paper.isEquivalentTo(QPageSize(QPageSize::Letter)));
        QCOMPARE(choice.orientation, QPageLayout::Portrait);
    }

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
        QString shown, title;
        whenShown<QMessageBox>([&](QMessageBox &box) {
            shown = box.text();
            title = box.windowTitle();
            box.accept();
        });
        QVERIFY(!platform.printSetup(offer, choice));
        QCOMPARE(shown, QStringLiteral("No printer is installed, or the print service is not running."));
        QCOMPARE(title, QStringLiteral("Print Setup"));
    }
};

QTEST_MAIN(DesktopDialogsTest)
#include "tst_desktopdialogs.moc"
