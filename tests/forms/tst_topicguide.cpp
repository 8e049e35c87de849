// SPDX-License-Identifier: GPL-3.0-or-later
// The topic guidance window: its pages and texts, its bell, Back, the video link, and how it
// fails without the bell file.
#include "bell/bellplayer.h"
#include "forms/TabbedTemplate.h"
#include "forms/Unit1.h"
#include "forms/Unit3.h"
#include "forms/Unit6.h"
#include "support/drive.h"
#include "support/windowfixture.h"
#include "ui/controls.h"
#include "ui/pictureview.h"
#include "ui/tabcontrol.h"
#include "buildconfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// Player numbers as they appear in the audio log: the home bell is created first as 1, and the
// first guide window's bell as 2.
constexpr int kMainBell = 1;
constexpr int kGuideBell = 2;

} // namespace

class TopicGuideTest : public QObject
{
    Q_OBJECT

private:
    // Replaced per test by init and dropped by cleanup, as in the main window's tests.
    std::unique_ptr<WindowFixture> f;

    // Main window: the topic tab, then "คำแนะนำ".
    TForm1 *openGuide()
    {
        // Index 1 is the topic tab; Button7 there opens the guide.
        selectTab(TabbedForm, "TabControl1", 1);
        press(TabbedForm, "Button7");
        // Form1 is read after the press, so a window that failed to build leaves it null, which
        // the missing-bell test checks.
        return Form1;
    }
    // Main window: the topic tab, a whole topic ritual, then the result window's "คำแนะนำ".
    TForm1 *openGuideFromAResult()
    {
        selectTab(TabbedForm, "TabControl1", 1);
        press(TabbedForm, "Button6");
        TForm3 *ritual = Form3;
        // Two presses of Button4 walk the ritual to its end, which must leave Form6 shown.
        press(ritual, "Button4");
        press(ritual, "Button4");
        TForm6 *result = Form6;
        // qFatal ends the whole test program, not only the current test.
        if (!result || !result->isVisible())
            qFatal("the topic ritual opened no result window");
        press(result, "Button4");
        // The result window must hide itself when its Button4 opens the guide.
        if (result->isVisible())
            qFatal("the result window's Advice left it open");
        return Form1;
    }
    void clickPicture(TForm1 *guide)
    {
        // The middle of the page: the part of the picture the page shows, above the text box.
        QWidget *page = member<TabItem>(guide, "TabItem10");
        // (196, 120) on the page is (350, 191) on the picture placed at (-154, -71), and lies
        // above Memo1, which starts at y 272.
        const QPoint at(196, 120);
        QWidget *hit = page->childAt(at);
        // The point must land on the picture itself, or the click would not reach the picture's
        // handler.
        QCOMPARE(hit, member<PictureView>(guide, "ImageControl6"));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(page, at));
    }
    BellPlayer *guideBell(TForm1 *guide) { return member<BellPlayer>(guide, "MediaPlayer1"); }

private slots:
    void init()
    {
        f = startRun();
        QVERIFY(TabbedForm);
    }

    void cleanup() { f.reset(); }

    void controlsSitWhereTheirPlacementsPutThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // The guide is 392 wide, 4 px wider than the main window, and every width below follows
        // from that.
        QTest::newRow("header") << "HeaderToolBar" << QRect(0, 0, 392, 48);
        QTest::newRow("header text") << "ToolBarLabel" << QRect(0, 0, 392, 48);
        QTest::newRow("tabs") << "TabControl3" << QRect(0, 48, 392, 507);
        QTest::newRow("page") << "TabItem10" << QRect(0, 49, 392, 458);
        // The four pictures share one placement: (392 - 700) / 2 = -154 and (458 - 600) / 2 = -71.
        for (const char *picture :
             {"ImageControl6", "ImageControl7", "ImageControl1", "ImageControl2"})
            QTest::newRow(picture) << picture << QRect(-154, -71, 700, 600);
        QTest::newRow("about text") << "Memo1" << QRect(20, 272, 352, 161);
        QTest::newRow("keys text") << "Memo3" << QRect(20, 25, 352, 176);
        QTest::newRow("non-stop text") << "Memo4" << QRect(20, 232, 352, 201);
        QTest::newRow("review text") << "Memo2" << QRect(20, 25, 352, 192);
        QTest::newRow("banner") << "ImageControl3" << QRect(0, 0, 392, 153);
        // Centred below the banner (153..458) less the margins; halves rounded to even.
        QTest::newRow("Back") << "Button6" << QRect(142, 236, 108, 48);
        // (392 - 146) / 2 = 123 centres the wider video link.
        QTest::newRow("video link") << "Button3" << QRect(123, 322, 146, 48);
    }

    void controlsSitWhereTheirPlacementsPutThem()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        TForm1 *guide = openGuide();
        QVERIFY(guide);
        QCOMPARE(guide->size(), QSize(392, 555));
        QCOMPARE(guide->windowTitle(), QStringLiteral("คำแนะนำ หัวข้อบันทึก"));
        QCOMPARE(quorlin::test::control<QWidget>(guide, control)->geometry(), geometry);
    }

    void headerIsBoldAtTheLookSize()
    {
        auto *label = member<TextLabel>(openGuide(), "ToolBarLabel");
        QCOMPARE(label->text(), QStringLiteral("คำแนะนำ - หัวข้อบันทึก (Quorlin 2.0)"));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 12);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void tabsInTheirOrderWithTheirStyleNames()
    {
        auto *tabs = member<TabControl>(openGuide(), "TabControl3");
        // TabItem14 comes before TabItem13: the strip order is checked, not the numbering.
        const QStringList names{"TabItem10", "TabItem11", "TabItem12", "TabItem14", "TabItem13"};
        const QStringList captions{"เกี่ยวกับ", "กุญแจพื้นฐาน", "ไม่หยุดปากกา", "การทบทวน", "เมนู"};
        // The last two tabs carry empty style names.
        const QStringList styles{"tabitemtoprated", "tabitemcontacts", "tabitemrecent", "", ""};
        QCOMPARE(tabs->tabs().size(), 5);
        int left = 0;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tabs->tabs().at(i)->objectName(), names.at(i));
            QCOMPARE(tabs->strip()->tabText(i), captions.at(i));
            QCOMPARE(tabs->tabs().at(i)->styleName, styles.at(i));
            QVERIFY(tabs->strip()->tabIcon(i).isNull());
            // Headers share the whole 392 strip, the rounding spread over them.
            const QRect header = tabs->strip()->tabRect(i);
            QCOMPARE(header.left(), left);
            // 392 / 5 = 78.4, so headers are 78 or 79 wide; since 5 x 78 = 390, exactly two take
            // 79 px.
            QVERIFY(header.width() == 78 || header.width() == 79);
            // Each header must start where the previous one ended, so any gap or overlap fails at
            // once.
            left += header.width();
        }
        QCOMPARE(left, 392);
        // The first tab is the one marked selected in the declaration.
        QVERIFY(tabs->tabs().constFirst()->declaredSelected);
    }

    void readingPagesHoldAHeadingABlankLineAndAParagraph_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("mustMention"); // a sign the paragraph covers its subject
        QTest::newRow("about") << "Memo1" << QStringLiteral("เกี่ยวกับ") << QStringLiteral("108");
        QTest::newRow("keys") << "Memo3" << QStringLiteral("กุญแจพื้นฐาน") << QStringLiteral("7. ");
        QTest::newRow("non-stop") << "Memo4" << QStringLiteral("เขียนไม่หยุดปากกา")
                                  << QStringLiteral("free writing");
        QTest::newRow("review, heading after a blank")
            << "Memo2" << QStringLiteral(" การทบทวน") << QStringLiteral("7. ");
    }

    void readingPagesHoldAHeadingABlankLineAndAParagraph()
    {
        QFETCH(QString, memo);
        QFETCH(QString, heading);
        QFETCH(QString, mustMention);
        auto *box = quorlin::test::control<Memo>(openGuide(), memo);
        QVERIFY(box);
        const QStringList lines = box->lines();
        // Exactly three lines: the heading, an empty line and the whole paragraph as one line.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), heading);
        QCOMPARE(lines.at(1), QString());
        // A paragraph of 300 characters or fewer fails.
        QVERIFY2(lines.at(2).size() > 300, "one long paragraph");
        QVERIFY(lines.at(2).contains(mustMention));
        QVERIFY(box->isReadOnly());
        // The one-line paragraph is wrapped at the widget's width.
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(box->font().pixelSize(), 12);
    }

    void onlyTheAboutTextTakesNoFocus()
    {
        TForm1 *guide = openGuide();
        // Only the about text refuses focus; the keys text accepts it.
        QCOMPARE(member<Memo>(guide, "Memo1")->focusPolicy(), Qt::NoFocus);
        QVERIFY(member<Memo>(guide, "Memo3")->focusPolicy() != Qt::NoFocus);
    }

    void alwaysOpensOnTheAboutPage_data()
    {
        QTest::addColumn<int>("leftOn");
        QTest::addColumn<bool>("byBack"); // else the system's close command
        QTest::addColumn<bool>("throughResult"); // reopened by the topic result window's Advice
        // One close-command row for each tab index, 0 to 4.
        for (int i = 0; i < 5; ++i)
            QTest::addRow("left on tab %d by close command", i) << i << false << false;
        // Back is tried from the menu page, index 4, where the other tests also press Button6.
        QTest::newRow("left on the menu by Back") << 4 << true << false;
        QTest::newRow("left on the review page, reopened by a result's Advice")
            << 3 << false << true;
        QTest::newRow("left on the menu by Back, reopened by a result's Advice")
            << 4 << true << true;
    }

    void alwaysOpensOnTheAboutPage()
    {
        QFETCH(int, leftOn);
        QFETCH(bool, byBack);
        QFETCH(bool, throughResult);
        TForm1 *first = openGuide();
        QCOMPARE(member<TabControl>(first, "TabControl3")->activeTab(),
                 member<TabItem>(first, "TabItem10"));
        // The first window is left on the chosen tab before it is closed.
        selectTab(first, "TabControl3", leftOn);
        QCOMPARE(member<TabControl>(first, "TabControl3")->currentIndex(), leftOn);
        if (byBack) {
            press(first, "Button6");
        } else {
            // A bare close event sent straight to the window stands for the system's close
            // command.
            QCloseEvent event;
            QApplication::sendEvent(first, &event);
        }
        QVERIFY(!first->isVisible());
        // Closing either way hands activity back to the main window.
        QCOMPARE(f->app->activeForm(), TabbedForm);

        TForm1 *second = throughResult ? openGuideFromAResult() : openGuide();
        // Every opening builds a new window, so the first one's tab choice cannot carry over.
        QVERIFY(second != first);
        QCOMPARE(member<TabControl>(second, "TabControl3")->activeTab(),
                 member<TabItem>(second, "TabItem10"));
        QVERIFY(member<TabItem>(second, "TabItem10")->isVisible());
        // The about page and its picture are actually shown, not just selected.
        QVERIFY(member<PictureView>(second, "ImageControl6")->isVisible());
    }

    void pictureRingsAtMostOncePerWindow()
    {
        TForm1 *guide = openGuide();
        // Opening the guide creates its player, 2, without starting it.
        QCOMPARE(f->audio.log(), (QStringList{"1 created", "2 created"})); // loaded, silent
        clickPicture(guide);
        QCOMPARE(f->audio.log().constLast(), QStringLiteral("2 start 0"));
        QVERIFY(f->audio.isSounding(kGuideBell));

        f->clock.advanceMs(1000);
        clickPicture(guide);        // sounding: not restarted
        f->clock.advanceMs(120000); // well past the end of the sound
        QCOMPARE(guideBell(guide)->state(), BellPlayer::State::Ended);
        clickPicture(guide); // played out: nothing rewinds it
        // The full log shows a single start for player 2 over all three clicks.
        QCOMPARE(f->audio.log(), (QStringList{"1 created", "2 created", "2 start 0"}));
        QVERIFY(f->audio.soundingVoices().isEmpty());

        // A new window has a player of its own and rings again.
        selectTab(guide, "TabControl3", 4);
        press(guide, "Button6");
        TForm1 *next = openGuide();
        clickPicture(next);
        // The new window's own player is 3 and starts from 0.
        QCOMPARE(f->audio.log().constLast(), QStringLiteral("3 start 0"));
    }

    void clickingTheTextOverThePictureDoesNotRing()
    {
        TForm1 *guide = openGuide();
        QWidget *page = member<TabItem>(guide, "TabItem10");
        const QPoint at(196, 350); // inside Memo1, over the picture
        QWidget *hit = page->childAt(at);
        // childAt returns the deepest widget under the point, one inside the memo, hence the
        // isAncestorOf check below.
        QVERIFY(hit && hit != member<PictureView>(guide, "ImageControl6"));
        QVERIFY(member<Memo>(guide, "Memo1")->isAncestorOf(hit));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(page, at));
        // A click on the text leaves the bell Ready and silent.
        QCOMPARE(guideBell(guide)->state(), BellPlayer::State::Ready);
        QVERIFY(f->audio.soundingVoices().isEmpty());
    }

    void backStopsTheBellWithoutRewindingAndCloses()
    {
        TForm1 *guide = openGuide();
        clickPicture(guide);
        f->clock.advanceMs(800);
        selectTab(guide, "TabControl3", 4);
        press(guide, "Button6");
        QVERIFY(!f->audio.isSounding(kGuideBell));
        // Back stops the bell but leaves it Ready without rewinding.
        QCOMPARE(guideBell(guide)->state(), BellPlayer::State::Ready);
        // currentTime counts nanoseconds: 800 ms is 800 x 1,000,000 = 800,000,000, the stop
        // position.
        QCOMPARE(guideBell(guide)->currentTime(), qint64(800) * 1000000);
        QVERIFY(!guide->isVisible());
        QCOMPARE(f->app->activeForm(), TabbedForm);
    }

    void closeCommandHidesTheWindowWithItsBellSoundingOn()
    {
        TForm1 *guide = openGuide();
        clickPicture(guide);
        QCloseEvent event;
        // Unlike Back, the close command hides the window but leaves player 2 sounding.
        QApplication::sendEvent(guide, &event);
        QVERIFY(!guide->isVisible());
        QVERIFY(f->audio.isSounding(kGuideBell));
    }

    void videoLinkOpensTheConfiguredAddressAndLeavesTheWindowAsItWas()
    {
        TForm1 *guide = openGuide();
        clickPicture(guide);
        // Index 4, the menu page, is selected first; the checks below confirm it stays selected.
        selectTab(guide, "TabControl3", 4);
        press(guide, "Button3");
        // Exactly one address is opened, taken from the build-configuration macro.
        QCOMPARE(f->shell.opened, QStringList{QStringLiteral(QUORLIN_TOPIC_VIDEO_URL)});
        QVERIFY(f->shell.opened.constFirst().startsWith(QLatin1String("https://")));
        QVERIFY(guide->isVisible());
        // The guide stays active on the same tab, its bell still sounding, and no box is shown.
        QCOMPARE(f->app->activeForm(), guide);
        QCOMPARE(member<TabControl>(guide, "TabControl3")->currentIndex(), 4);
        QVERIFY(f->audio.isSounding(kGuideBell));
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void missingBellFailsTheGuidanceAndTheMainWindowStaysAsItWas()
    {
        auto *home = member<PictureView>(TabbedForm, "ImageControl6");
        // The home bell is started first so the failed opening's effect on it can be checked.
        QTest::mouseClick(home, Qt::LeftButton, {}, QPoint(350, 300));
        f->clock.advanceMs(600);
        QVERIFY(f->audio.isSounding(kMainBell));
        // The bell file disappears after start-up, so only the guide's own player fails to load.
        f->removeBell();

        // With no bell file the guide is not built and Form1 stays null.
        QVERIFY(!openGuide());
        QCOMPARE(f->boxes.boxes.size(), 1);
        QCOMPARE(f->boxes.boxes[0].title, QStringLiteral("Error"));
        // This message ends with a full stop, unlike the exception message thrown when the main
        // window fails to build.
        QCOMPARE(f->boxes.boxes[0].text,
                 QStringLiteral("Error reading MediaPlayer1.FileName: File not found."));
        QCOMPARE(f->boxes.boxes[0].owner.data(), TabbedForm);
        auto *bell = member<BellPlayer>(TabbedForm, "MediaPlayer1");
        // The home bell, sounding before, ends up Ready at position 0 after the failed opening.
        QCOMPARE(bell->state(), BellPlayer::State::Ready);
        QCOMPARE(bell->currentTime(), 0);
        QCOMPARE(f->app->activeForm(), TabbedForm);
        // The main window stays on the topic tab, and the application still owns one form.
        QCOMPARE(member<TabControl>(TabbedForm, "TabControl1")->currentIndex(), 1);
        QCOMPARE(f->app->owned().size(), 1);

        // With the file back the same route succeeds and shows no further box.
        f->restoreBell();
        QVERIFY(openGuide() && Form1->isVisible());
        QCOMPARE(f->boxes.boxes.size(), 1);
    }
};

QTEST_MAIN(TopicGuideTest)
#include "tst_topicguide.moc"
