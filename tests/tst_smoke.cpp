/*
 * Starts the main window through the fixture and checks that typed text lands before the welcome
 * text and marks the notes changed.
 */
#include "editing/changewatcher.h"
#include "fixture.h"
#include "widgets/textview.h"

#include <QtTest>

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndTypes()
    {
        Fixture f;
        f.start();
        f.type(QStringLiteral("abc"));
        QVERIFY(f.view().text().startsWith(QStringLiteral("abcWelcome")));
        QVERIFY(f.parts().changes().isChanged());
    }
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
