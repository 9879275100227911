#include "forms/application.h"
#include "platform/error.h"
#include "uidriver.h"

#include <QTest>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void handlerErrorIsShownAndAbandonsTheHandler();
};

void TestApplication::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Invalid SelStart" << "Invalid SelStart.";
    QTest::newRow("full stop") << "Done." << "Done.";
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
    answerMessageBox(&box);
    bool finished = false;
    TApplication::runHandler([&] {
        throw Error(QStringLiteral("Invalid SelEnd"));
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
    TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
