/*
 * Tests when TApplication runs work handed to afterFirstFrame, what errorBoxText makes of a
 * message, and what runHandler does with an error raised inside it. Qt Test runs the slots in the
 * order they are declared, and the first frame comes once in a process, so the test that waits for
 * it has to stay ahead of anything that shows a window, the message box of the last test included.
 */
#include "forms/application.h"
#include "platform/error.h"
#include "uidriver.h"

#include <QTest>
#include <QWidget>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void workWaitsForTheFirstFrame(); // first: nothing may be drawn before it
    void errorBoxText_data();
    void errorBoxText();
    void handlerErrorIsShownAndAbandonsTheHandler();
};

// What waits for the first frame runs once a window has been drawn, in the
// order it was given, and what comes after runs at once.
void TestApplication::workWaitsForTheFirstFrame()
{
    auto *const application = qobject_cast<TApplication *>(qApp);
    QStringList done;
    application->afterFirstFrame([&] { done << "first"; });
    application->afterFirstFrame([&] { done << "second"; });
    // A turn of the event loop alone must not start the work, as no window has been shown yet.
    QCoreApplication::processEvents();
    QVERIFY(done.isEmpty());
    QVERIFY(application->windowIcon().isNull());

    QWidget window;
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(done, (QStringList{"first", "second"}));
    QCOMPARE(application->windowIcon().availableSizes().size(), 4);

    application->afterFirstFrame([&] { done << "later"; });
    QTRY_COMPARE(done, (QStringList{"first", "second", "later"}));
}

void TestApplication::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Invalid SelStart" << "Invalid SelStart.";
    QTest::newRow("full stop") << "Done." << "Done.";
    // A full stop is added when the last character sorts after it: '?' is 0x3F and '.' is 0x2E, so
    // "Why?" gains one, while ')' at 0x29 gains none.
    QTest::newRow("question mark sorts after") << "Why?" << "Why?.";
    QTest::newRow("closing bracket sorts before") << "(none)" << "(none)";
    QTest::newRow("space sorts before") << "end " << "end ";
    QTest::newRow("accented letter") << QString::fromUtf8("Pok\u00e9") << QString::fromUtf8("Pok\u00e9.");
    QTest::newRow("empty") << "" << "";
}

void TestApplication::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TApplication::errorBoxText(message), shown);
}

void TestApplication::handlerErrorIsShownAndAbandonsTheHandler()
{
    MessageBoxSeen box;
    // Set up first, since the box comes up, and has to be answered, before runHandler returns.
    answerMessageBox(&box);
    bool finished = false;
    TApplication::runHandler([&] {
        raiseError(QStringLiteral("Invalid SelEnd"));
        finished = true;
    });
    QVERIFY(box.shown);
    QVERIFY(!finished);
    QCOMPARE(box.caption, QStringLiteral("Quenvale"));
    QCOMPARE(box.text, QStringLiteral("Invalid SelEnd."));
    QCOMPARE(box.icon, QMessageBox::Critical);
}

int main(int argc, char *argv[])
{
    // The first test casts qApp to TApplication, so QTEST_MAIN, which makes a plain QApplication,
    // will not do.
    TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
