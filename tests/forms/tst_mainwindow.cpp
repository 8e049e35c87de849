// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout, tabs, the home bell and every button's handler.
#include "bell/bellplayer.h"
#include "forms/TabbedTemplate.h"
#include "support/drive.h"
#include "support/windowfixture.h"
#include "ui/controls.h"
#include "ui/pictureview.h"
#include "ui/tabcontrol.h"
#include "buildconfig.h"

#include <QPushButton>
#include <QTest>

using namespace quorlin;
using namespace quorlin::test;

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Replaced by init before each test function and dropped by cleanup after it, so every test
    // starts from a freshly started run.
    std::unique_ptr<WindowFixture> f;

    // The main window's members.
    template <typename T> static T *get(const char *name)
    {
        // Finds the member by object name inside whatever window TabbedForm points to at call
        // time; the name is read as Latin-1, so plain ASCII names are expected.
        return member<T>(TabbedForm, QString::fromLatin1(name));
    }
    BellPlayer *bell() { return get<BellPlayer>("MediaPlayer1"); }
    void clickHomePicture(QPoint at = QPoint(350, 300))
    {
        // QTest delivers the click straight to the picture widget, so controls above that point
        // cannot take it; with the picture at (-156, -71), the default (350, 300) is page point
        // (194, 229), inside Button5's rectangle.
        QTest::mouseClick(get<PictureView>("ImageControl6"), Qt::LeftButton, {}, at);
    }
    // Seconds of fake time.
    void wait(double seconds) { f->clock.nowNs += static_cast<qint64>(seconds * 1e9); }

private slots:
    void init()
    {
        f = startRun();
        QVERIFY(TabbedForm);
    }

    void cleanup() { f.reset(); }

    void opensOnHomeAndTheAboutSectionOnItsFirstPage()
    {
        // The data names the card tab and the view the topic tab; creation overrides both.
        QCOMPARE(get<TabControl>("TabControl1")->activeTab(), get<TabItem>("TabItem1"));
        QCOMPARE(get<TabControl>("TabControl2")->activeTab(), get<TabItem>("TabItem5"));
        QVERIFY(get<TabItem>("TabItem1")->isVisible());
        QCOMPARE(TabbedForm->windowTitle(), QStringLiteral("Quorlin"));
        // 388 x 555 matches the placements below: the 48 px header plus the 507 px tab control.
        QCOMPARE(TabbedForm->size(), QSize(388, 555));
        QCOMPARE(get<Memo>("Memo2")->lines().first(),
                 QStringLiteral("   เกี่ยวกับ โปรแกรม Quorlin รุ่น 2.0"));
    }

    void theWindowsViewReplacesTheHomeAndTopicPictures_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QSize>("pictureSize");
        // Home and topic share one 827 x 548 source; the cards picture is 720 x 540.
        QTest::newRow("home") << "ImageControl6" << QSize(827, 548);
        QTest::newRow("topic") << "ImageControl7" << QSize(827, 548);
        QTest::newRow("cards") << "ImageControl1" << QSize(720, 540);
    }

    void theWindowsViewReplacesTheHomeAndTopicPictures()
    {
        QFETCH(QString, view);
        QFETCH(QSize, pictureSize);
        QCOMPARE(quorlin::test::control<PictureView>(TabbedForm, view)->picture().size(), pictureSize);
    }

    void controlsSitWhereTheirPlacementsPutThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // The header is 48 high and the tab control starts at y 48, so the two stack with no gap.
        QTest::newRow("header") << "HeaderToolBar" << QRect(0, 0, 388, 48);
        QTest::newRow("header text") << "ToolBarLabel" << QRect(0, 0, 388, 48);
        QTest::newRow("tabs") << "TabControl1" << QRect(0, 48, 388, 507);
        // Page y 49 sits below the 49 px header strip inside TabControl1; 49 + 458 = 507 fills the
        // control.
        QTest::newRow("home page") << "TabItem1" << QRect(0, 49, 388, 458);
        // The 700 x 600 picture is centred over the 388 x 458 page: (388 - 700) / 2 = -156 and
        // (458 - 600) / 2 = -71, so it overhangs every edge.
        QTest::newRow("home picture") << "ImageControl6" << QRect(-156, -71, 700, 600);
        // (388 - 108) / 2 = 140 centres each 108 px button; the slots step by 55 px, leaving 7 px
        // between the 48 px buttons.
        QTest::newRow("upper slot") << "Button5" << QRect(140, 210, 108, 48);
        QTest::newRow("middle slot") << "Button4" << QRect(140, 265, 108, 48);
        QTest::newRow("lower slot") << "Button1" << QRect(140, 320, 108, 48);
        QTest::newRow("topic upper") << "Button6" << QRect(140, 210, 108, 48);
        QTest::newRow("topic middle") << "Button7" << QRect(140, 265, 108, 48);
        QTest::newRow("cards upper") << "Button8" << QRect(140, 210, 108, 48);
        QTest::newRow("cards middle") << "Button9" << QRect(140, 265, 108, 48);
        QTest::newRow("cards lower") << "Button2" << QRect(140, 320, 108, 48);
        // The about section fills the home-sized page from its own origin; its page is 458 - 49 =
        // 409 high because its strip runs along the bottom instead of the top.
        QTest::newRow("about section") << "TabControl2" << QRect(0, 0, 388, 458);
        QTest::newRow("about page") << "TabItem5" << QRect(0, 0, 388, 409);
        QTest::newRow("about picture") << "ImageControl3" << QRect(-148, -113, 700, 600);
        QTest::newRow("about text") << "Memo2" << QRect(20, 170, 348, 202);
        QTest::newRow("support text") << "Memo4" << QRect(20, 32, 348, 249);
    }

    void controlsSitWhereTheirPlacementsPutThem()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QCOMPARE(quorlin::test::control<QWidget>(TabbedForm, control)->geometry(), geometry);
    }

    void tabHeadersShareTheStripEqually()
    {
        for (const char *name : {"TabControl1", "TabControl2"}) {
            TabStrip *strip = get<TabControl>(name)->strip();
            QCOMPARE(strip->count(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(strip->tabRect(i), QRect(97 * i, 0, 97, 49));
        }
        // The about strip runs along the bottom of the window.
        auto *about = get<TabControl>("TabControl2");
        // 555 - 49 = 506 puts the 49 px strip flush with the window's bottom edge, matching 48 +
        // 49 + 409 for the header, the top strip and the about page above it.
        QCOMPARE(about->strip()->mapTo(TabbedForm, QPoint(0, 0)), QPoint(0, 555 - 49));
    }

    void headerUsesSize21Centred()
    {
        auto *label = get<TextLabel>("ToolBarLabel");
        QCOMPARE(label->text(), QStringLiteral("Quorlin (Quorlin) 2.0"));
        QCOMPARE(label->font().pixelSize(), 21);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void arrowKeysMoveBetweenTabsAndStopAtTheEnds_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("start");
        // Each letter is one key press: R for Right, any other letter for Left.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("right") << "TabControl1" << 0 << "R" << 1;
        QTest::newRow("right to the end") << "TabControl1" << 0 << "RRR" << 3;
        QTest::newRow("no wrap past the last") << "TabControl1" << 3 << "RR" << 3;
        QTest::newRow("no wrap before the first") << "TabControl1" << 0 << "LL" << 0;
        QTest::newRow("there and back") << "TabControl1" << 1 << "RL" << 1;
        // Four Rights from 0 stop at 3, the last of four tabs, and the final Left gives 2.
        QTest::newRow("about strip") << "TabControl2" << 0 << "RRRRL" << 2;
    }

    void arrowKeysMoveBetweenTabsAndStopAtTheEnds()
    {
        QFETCH(QString, control);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, expected);
        // Applied on every row; rows that test TabControl1 itself overwrite it with their own
        // start next.
        get<TabControl>("TabControl1")->setCurrentIndex(3); // the about section must be shown
        auto *tabs = quorlin::test::control<TabControl>(TabbedForm, control);
        tabs->setCurrentIndex(start);
        for (QChar k : keys)
            QTest::keyClick(tabs->strip(), k == u'R' ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(tabs->currentIndex(), expected);
    }

    void pressOnAHeaderSelectsAtOnceAndTheWheelDoesNothing()
    {
        auto *tabs = get<TabControl>("TabControl1");
        TabStrip *strip = tabs->strip();
        QTest::mousePress(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
        QCOMPARE(tabs->currentIndex(), 2); // before the release
        // The page swap comes with the selection: TabItem3 shows and the home page hides before
        // any release.
        QVERIFY(get<TabItem>("TabItem3")->isVisible());
        QVERIFY(!get<TabItem>("TabItem1")->isVisible());
        QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->tabRect(2).center());

        // A one-notch downward wheel turn (angle delta -120) over the strip, sent directly to it.
        QWheelEvent wheel(QPointF(10, 10), strip->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(strip, &wheel);
        QCOMPARE(tabs->currentIndex(), 2);
    }

    void aboutSectionKeepsItsPageWhileAnotherTabIsShown()
    {
        auto *main = get<TabControl>("TabControl1");
        auto *about = get<TabControl>("TabControl2");
        main->setCurrentIndex(3);
        about->setActiveTab(get<TabItem>("TabItem8"));
        main->setCurrentIndex(0);
        main->setCurrentIndex(3);
        QCOMPARE(about->activeTab(), get<TabItem>("TabItem8"));
    }

    void homePictureRingsOnceUntilAButtonRewindsIt()
    {
        clickHomePicture();
        QCOMPARE(bell()->state(), BellPlayer::State::Playing);
        // The log is compared as text; player 1 is the home bell, already created by start-up and
        // started at position 0 by the first click.
        QCOMPARE(f->audio.log(), (QStringList{"1 created", "1 start 0"}));

        // wait only moves the fixture's clock, so the sound is still in progress one second later.
        wait(1);
        clickHomePicture();
        QCOMPARE(f->audio.log().size(), 2); // not restarted

        wait(60); // past the end of the sound
        QCOMPARE(bell()->state(), BellPlayer::State::Ended);
        // Once Ended, clicks are ignored too, and no voice is left sounding.
        clickHomePicture();
        QCOMPARE(f->audio.log().size(), 2);
        QVERIFY(f->audio.soundingVoices().isEmpty());

        // Button4 is the web-site button (see the web rows); pressing it returns the bell to Ready
        // at position 0, which re-arms the picture.
        press(TabbedForm, "Button4");
        QCOMPARE(bell()->state(), BellPlayer::State::Ready);
        QCOMPARE(bell()->currentTime(), 0);
        clickHomePicture();
        QCOMPARE(bell()->state(), BellPlayer::State::Playing);
        QCOMPARE(f->audio.log().last(), QStringLiteral("1 start 0"));
    }

    void aClickAnywhereOutsideTheButtonsHitsThePicture_data()
    {
        QTest::addColumn<QPoint>("at"); // on the page
        QTest::newRow("top left") << QPoint(1, 1);
        QTest::newRow("bottom right") << QPoint(386, 456);
        // In the 7 px gap between Button5 (y 210 to 257) and Button4 (from y 265).
        QTest::newRow("between buttons") << QPoint(190, 260);
    }

    void aClickAnywhereOutsideTheButtonsHitsThePicture()
    {
        QFETCH(QPoint, at);
        QWidget *page = get<TabItem>("TabItem1");
        // childAt gives the topmost child under the point; the picture's overhanging rectangle
        // covers the whole page, so any point free of other controls lands on it.
        QWidget *hit = page->childAt(at);
        QCOMPARE(hit, get<PictureView>("ImageControl6"));
        clickHomePicture(hit->mapFrom(page, at));
        QCOMPARE(bell()->state(), BellPlayer::State::Playing);
    }

    void otherPicturesDoNothingWhenClicked()
    {
        get<TabControl>("TabControl1")->setCurrentIndex(1);
        QTest::mouseClick(get<PictureView>("ImageControl7"), Qt::LeftButton, {}, QPoint(350, 300));
        get<TabControl>("TabControl1")->setCurrentIndex(2);
        QTest::mouseClick(get<PictureView>("ImageControl1"), Qt::LeftButton, {}, QPoint(350, 300));
        // Filtering on " start" catches a start by any player; on failure the whole log is
        // printed.
        QVERIFY2(f->audio.log().filter(QStringLiteral(" start")).isEmpty(),
                 qPrintable(f->audio.log().join(u',')));
        QCOMPARE(bell()->state(), BellPlayer::State::Ready);
    }

    void webButtonsSilenceTheBellAndOpenTheirAddressEachTime_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("web site") << "Button4" << QStringLiteral(QUORLIN_WEBSITE_URL);
        QTest::newRow("facebook") << "Button5" << QStringLiteral(QUORLIN_FACEBOOK_URL);
    }

    void webButtonsSilenceTheBellAndOpenTheirAddressEachTime()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        clickHomePicture();
        // Half a second into the sound, so the button has something to silence and rewind.
        wait(0.5);
        press(TabbedForm, button.toLatin1().constData());
        QVERIFY(f->audio.soundingVoices().isEmpty());
        QCOMPARE(bell()->currentTime(), 0);
        // A second press, with the bell already stopped, must still open the address, giving two
        // identical entries.
        press(TabbedForm, button.toLatin1().constData());
        QCOMPARE(f->shell.opened, (QStringList{address, address}));
        QVERIFY(address.startsWith(QLatin1String("https://")));
        QVERIFY(f->boxes.boxes.isEmpty());
        QVERIFY(TabbedForm->isVisible());
    }

    void exitButtonEndsTheProgramWithoutTouchingTheBell()
    {
        clickHomePicture();
        const QStringList before = f->audio.log();
        press(TabbedForm, "Button1");
        // Termination is only requested here; the window still exists until finish.
        QVERIFY(f->app->terminateRequested());
        QCOMPARE(f->audio.log(), before);
        f->app->finish(); // the ending destroys the window and silences its bell
        QVERIFY(f->audio.aliveVoices().isEmpty());
    }

    void buttonFocusFollowsTheSlotsFromTopToBottom()
    {
        // The next control in the focus chain that Tab stops at.
        const auto nextStop = [](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // Per page the order is upper, middle, lower slot: home 5, 4, 1; topic 6, 7; cards 8, 9,
        // 2, matching the placement rows.
        QCOMPARE(nextStop(get<QPushButton>("Button5")), get<QPushButton>("Button4"));
        QCOMPARE(nextStop(get<QPushButton>("Button4")), get<QPushButton>("Button1"));
        QCOMPARE(nextStop(get<QPushButton>("Button6")), get<QPushButton>("Button7"));
        QCOMPARE(nextStop(get<QPushButton>("Button8")), get<QPushButton>("Button9"));
        QCOMPARE(nextStop(get<QPushButton>("Button9")), get<QPushButton>("Button2"));
    }

    void fittedPictureMatchesTheWorkedExamples_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        // The rows fit a 5 px inset each side (690 wide) and scale by the tighter side: 548 x 690
        // / 827 is about 457.2 high, centred from about y 71.4; QRect(QPoint, QPoint) corners are
        // inclusive, so 690 x 458.
        QTest::newRow("home") << QSize(700, 600) << QSize(827, 548)
                              << QRect(QPoint(5, 71), QPoint(694, 528));
        // A tall picture: 153 - 10 = 143 high sets the scale, so the width is 143 x 720 / 960,
        // centred at left 142.375.
        QTest::newRow("mascot banner") << QSize(392, 153) << QSize(720, 960)
                                       << QRect(142, 5, 108, 143); // 107.25 wide, edges snapped
        // 4:3 into 690 wide gives 517.5 high, centred at top 41.25; the edges become 41 and 518.
        QTest::newRow("widest journal page") << QSize(700, 600) << QSize(1600, 1200)
                                             << QRect(5, 41, 690, 518);
    }

    void fittedPictureMatchesTheWorkedExamples()
    {
        QFETCH(QSize, view);
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QCOMPARE(PictureView::fittedRect(view, picture), drawn);
    }

    void missingBellStopsTheMainWindowFromBeingBuilt()
    {
        f.reset();
        f = std::make_unique<WindowFixture>();
        // The bell file is removed before the window is built, so reading the player's file name
        // fails.
        f->removeBell();
        f->app->createForm(TabbedForm);
        try {
            // startUp, not createForm, is the step expected to throw.
            f->app->startUp();
            QFAIL("start-up must fail without the bell file");
        } catch (const EReadError &error) {
            // kind() reports the exception class by name, and the message names the component and
            // the property being read.
            QCOMPARE(error.kind(), QStringLiteral("EReadError"));
            QCOMPARE(error.message(),
                     QStringLiteral("Error reading MediaPlayer1.FileName: File not found"));
        }
        // After the failed build the window pointer is null and the application owns no forms.
        QVERIFY(!TabbedForm);
        QVERIFY(f->app->owned().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
