// SPDX-License-Identifier: GPL-3.0-or-later
// The topic ritual and result windows, reached from the main window as a person would.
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

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// The ritual label's text on a fresh ritual window, and again each time the shared stage is put
// back to 0.
const QString kPrompt = QStringLiteral("หัวข้อแนะนำสำหรับการบันทึกดูแลและใคร่ครวญชีวิตสำหรับช่วงนี้");
// The ritual label's text after the first draw press, while the shared stage is 1.
const QString kInstruction = QStringLiteral("อยู่กับตัวเองสักครู่หนึ่ง ก่อนกดปุ่มเดิมอีกครั้ง");
// The result window's label as its layout sets it; closingTheResult expects the label back at this
// text once the result closes, so the drawn topic is not kept in the label.
const QString kResultLayoutText =
    QStringLiteral("จับหัวข้อแนะนำสำหรับการบันทึกดูแลและใคร่ครวญชีวิตสำหรับช่วงนี้");

// Voices of the fake output, numbered in order of the players' opening.
constexpr int kMainBell = 1;
// The main window's player opens first (voice 1), so the first result window's player is voice 2;
// a later result or the guidance window gets voice 3.
constexpr int kFirstResultBell = 2;

// The ritual and result windows both name their label toppic1, so this one helper reads either of
// them.
QString labelOf(const Form *form)
{
    return member<TextLabel>(form, "toppic1")->text();
}

} // namespace

// Each test starts a run of its own in init and ends it in cleanup, so no window, stage or topic
// carries over. Every window is reached by clicking through the main window, and results are read
// through the named window pointers and the shared TopicRitualStage and TopicText.
class TopicWindowsTest : public QObject
{
    Q_OBJECT

private:
    // The running application and its fakes: audio voices and their log, a clock with a counter
    // and a millisecond advance, the message boxes shown, and the bell file that can be removed
    // and restored.
    std::unique_ptr<WindowFixture> f;

    // Main window: the topic tab, then "หัวข้อบันทึก".
    TForm3 *openRitual()
    {
        // The topic page is the second tab (index 1) of the main window's strip; its draw button
        // is only reachable once that page is shown.
        TabStrip *strip = member<TabControl>(TabbedForm, "TabControl1")->strip();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
        press(TabbedForm, "Button6");
        // Returns whatever Form3 names after the press; each press opens a new ritual window, as
        // leavingAfterOnePress and stageIsShared check.
        return Form3;
    }
    // The draw takes two presses: the first only shows the instruction. Form6 is null if the
    // second press failed.
    TForm6 *drawTopicWindow()
    {
        TForm3 *ritual = openRitual();
        press(ritual, "Button4");
        press(ritual, "Button4");
        return Form6;
    }
    // The result window's own player, apart from the fake audio's record of voices.
    BellPlayer *resultBell(TForm6 *result) { return member<BellPlayer>(result, "MediaPlayer2"); }

private slots:
    void init()
    {
        // startRun builds and shows the main window; every test starts from it.
        f = startRun();
        QVERIFY(TabbedForm);
    }

    void cleanup()
    {
        // Ending the run must clear Form1, Form3 and Form6, or the next test would find stale
        // windows.
        f.reset();
        QVERIFY2(!Form3 && !Form6 && !Form1, "names refer to no window once the run ends");
    }

    void layoutPlacesTheLabelAndButtonsByTheirMargins_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // The label takes the top band below a 100 margin; the buttons are centred in what is
        // left (from 250 down) less their margins: draw 250..505, Back 474..405 (an inverted
        // band, so it overlaps its margin), halves rounded to even.
        for (const char *window : {"ritual", "result"}) {
            // Both windows share one layout, so each row is checked in the ritual and in the
            // result. The label is the full 388 width.
            QTest::addRow("%s label", window) << window << "toppic1" << QRect(0, 100, 388, 150);
            // Across the window: (388 − 138) / 2 = 125. Down: draw band 250..505 has its middle at
            // 377.5, less half the 48 height gives 353.5, which rounds to the even 354.
            QTest::addRow("%s Button4", window) << window << "Button4" << QRect(125, 354, 138, 48);
            // Across the window: (388 − 108) / 2 = 140. Down: the inverted band 474..405 has its
            // middle at 439.5, less 24 gives 415.5, which rounds to the even 416.
            QTest::addRow("%s Button1", window) << window << "Button1" << QRect(140, 416, 108, 48);
        }
    }

    void layoutPlacesTheLabelAndButtonsByTheirMargins()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        // The cast gives the conditional operator a common type for TForm3 * and TForm6 *.
        Form *form = window == QLatin1String("ritual") ? static_cast<Form *>(openRitual())
                                                       : drawTopicWindow();
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(388, 555));
        QCOMPARE(form->windowTitle(), QStringLiteral("หัวข้อบันทึก"));
        // Qualified because the fetched QString is named control and hides the helper of that
        // name.
        QCOMPARE(quorlin::test::control<QWidget>(form, control)->geometry(), geometry);

        auto *label = member<TextLabel>(form, "toppic1");
        QCOMPARE(label->font().pixelSize(), 17);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(label->wordWrap());
        // Tab goes from the draw button to Back.
        QCOMPARE(member<QPushButton>(form, "Button4")->nextInFocusChain(),
                 member<QPushButton>(form, "Button1"));
    }

    void ritualAndResultFills()
    {
        TForm3 *ritual = openRitual();
        // The ritual paints a two-stop gradient; tst_windowlook checks it pixel by pixel.
        QCOMPARE(ritual->fill().kind, Form::Fill::Kind::Gradient);
        QCOMPARE(ritual->fill().stops,
                 (QGradientStops{{0.0, QColor(0xFF336B77)}, {0.5093167, QColor(0xFFFFFFFF)}}));
        press(ritual, "Button4");
        press(ritual, "Button4");
        // The result has its own Button4, the guidance button that adviceOpensTheGuidance presses,
        // not the ritual's draw button.
        QCOMPARE(Form6->fill().kind, Form::Fill::Kind::Picture);
        QVERIFY(!Form6->fill().picture.isNull());
        QCOMPARE(member<QPushButton>(Form6, "Button4")->text(), QStringLiteral("คำแนะนำ"));
    }

    void drawButtonNeedsTwoPresses_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("resultOpen");
        QTest::newRow("one press only shows the instruction") << 1 << false;
        QTest::newRow("the second press opens the result") << 2 << true;
    }

    void drawButtonNeedsTwoPresses()
    {
        QFETCH(int, presses);
        QFETCH(bool, resultOpen);
        TForm3 *ritual = openRitual();
        QCOMPARE(labelOf(ritual), kPrompt);
        for (int i = 0; i < presses; ++i)
            press(ritual, "Button4");

        // Form6 becomes non-null only on the second press, so Form6 != nullptr alone says whether
        // the result opened.
        QCOMPARE(Form6 != nullptr, resultOpen);
        QCOMPARE(ritual->isVisible(), !resultOpen);
        // Voice 1 is the main window's player; the result window adds a second voice only when it
        // opens.
        QCOMPARE(f->audio.voiceCount(), resultOpen ? 2 : 1);
        if (resultOpen) {
            // Closing the ritual reset the shared stage and put the prompt back.
            QCOMPARE(TopicRitualStage, 0);
            // The ritual window is hidden, not destroyed, so its label can still be read after the
            // reset.
            QCOMPARE(labelOf(ritual), kPrompt);
            QVERIFY(Form6->isVisible());
            QCOMPARE(f->app->activeForm(), Form6);
        } else {
            QCOMPARE(TopicRitualStage, 1);
            QCOMPARE(labelOf(ritual), kInstruction);
            QCOMPARE(f->app->activeForm(), ritual);
        }
        // Neither press raises a message box.
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void leavingAfterOnePressStartsTheNextRitualAtThePrompt_data()
    {
        QTest::addColumn<bool>("byCloseCommand");
        QTest::newRow("Back") << false;
        QTest::newRow("system close command") << true;
    }

    void leavingAfterOnePressStartsTheNextRitualAtThePrompt()
    {
        QFETCH(bool, byCloseCommand);
        // One press leaves the shared stage at 1; each way of leaving must put it back to 0.
        TForm3 *first = openRitual();
        press(first, "Button4");
        if (byCloseCommand)
            systemClose(first);
        else
            press(first, "Button1");
        QVERIFY(!first->isVisible());
        QCOMPARE(f->app->activeForm(), TabbedForm);
        QCOMPARE(TopicRitualStage, 0);

        // A new ritual window, not the hidden one brought back. If the stage were still 1, its
        // first press would open the result.
        TForm3 *second = openRitual();
        QVERIFY(second != first);
        QCOMPARE(labelOf(second), kPrompt);
        press(second, "Button4");
        QVERIFY2(!Form6, "the new ritual needs two presses again");
        QCOMPARE(labelOf(second), kInstruction);
        press(second, "Button4");
        QVERIFY(Form6 && Form6->isVisible());
    }

    void stageIsSharedByEveryRitualWindow()
    {
        TForm3 *older = openRitual();
        // The older window's one press sets the shared stage to 1.
        press(older, "Button4");
        // The main window reached again while the older ritual is still open.
        TForm3 *newer = openRitual();
        QVERIFY(newer != older && older->isVisible());
        QCOMPARE(labelOf(newer), kPrompt); // its own label, fresh from the layout...
        // The newer window starts at the prompt, but its first press reads the shared stage, which
        // is already 1, and opens the result.
        press(newer, "Button4");           // ...but the shared stage is already 1
        QVERIFY2(Form6, "the older window's first press counts for the newer one");
        QVERIFY(!newer->isVisible());
        QCOMPARE(TopicRitualStage, 0);

        // The older window still shows the instruction, but the stage is back at the prompt.
        QCOMPARE(labelOf(older), kInstruction);
        // The older window still shows the instruction, but the stage is 0, so its press only
        // advances to stage 1 and Form6 still names the same result.
        TForm6 *result = Form6;
        press(older, "Button4");
        QCOMPARE(Form6, result);
        QCOMPARE(TopicRitualStage, 1);
    }

    void topicIsFramedInStraightQuotesWithItsTextKept_data()
    {
        // The clock counter is set before the draw and picks the deck entry.
        QTest::addColumn<quint64>("counter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // Counter low bits that step and scale to the wanted entry; bits above 31 are ignored.
        QTest::newRow("three trailing blanks")
            << quint64(1298181734) << 107
            << QStringLiteral("\"ฉันหวังว่าเขา...  ผู้ซึ่ง...   จะ...   เพราะฉัน...   \"");
        // Bit 32 and above are set here (7 << 32) and the pick still lands on 103, which shows
        // they are ignored.
        QTest::newRow("eleven characters")
            << (quint64(7) << 32 | 2132196826) << 103 << QStringLiteral("\"ฉันขอโทษ...\"");
        // With an empty expected label, the test checks the entry's curly quotes instead of an
        // exact string.
        QTest::newRow("inner curly quotes") << quint64(1377954467) << 56 << QString();
    }

    void topicIsFramedInStraightQuotesWithItsTextKept()
    {
        QFETCH(quint64, counter);
        QFETCH(int, index);
        QFETCH(QString, label);
        // Set before the draw so that the second press picks the row's entry.
        f->clock.counter = counter;
        TForm6 *result = drawTopicWindow();
        QVERIFY(result);

        const QString stored = topicDeck().text(index);
        // TopicText holds the stored entry as it is, without quotes; only the label adds them.
        QCOMPARE(TopicText, stored);
        QCOMPARE(labelOf(result), QLatin1Char('"') + stored + QLatin1Char('"'));
        if (!label.isEmpty()) {
            QCOMPARE(labelOf(result), label);
        } else {
            // U+201C and U+201D are the curly double quotes. The entry holds both, and not at its
            // start, so the straight quotes frame the entry and do not replace its own quotes.
            QVERIFY(stored.contains(QChar(0x201C)) && stored.contains(QChar(0x201D)));
            QVERIFY(!stored.startsWith(QChar(0x201C)));
        }
    }

    void resultRingsFromTheStartBeforeItIsShown()
    {
        TForm6 *result = drawTopicWindow();
        // The result's player (voice 2) is created and started at position 0 during the second
        // press, before the result is shown.
        QCOMPARE(f->audio.log(), (QStringList{"1 created", "2 created", "2 start 0"}));
        QVERIFY(f->audio.isSounding(kFirstResultBell));
        QCOMPARE(resultBell(result)->state(), BellPlayer::State::Playing);

        // A second result rings from the start too, with a player of its own.
        press(result, "Button1");
        // The clock is advanced so that the second result's start cannot be taken for a replay of
        // the first.
        f->clock.advanceMs(500);
        drawTopicWindow();
        // Only the last two log entries count: a fresh voice 3 starts at 0, and voice 2 is not
        // reused.
        QCOMPARE(f->audio.log().mid(f->audio.log().size() - 2),
                 (QStringList{"3 created", "3 start 0"}));
    }

    void closingTheResult_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("bellSoundsOn");
        // Clicking the text and the close command hide the result but leave its bell ringing; only
        // Back stops it.
        QTest::newRow("click on the topic text") << "text" << true;
        QTest::newRow("system close command") << "command" << true;
        QTest::newRow("Back") << "back" << false;
    }

    void closingTheResult()
    {
        QFETCH(QString, how);
        QFETCH(bool, bellSoundsOn);
        TForm6 *result = drawTopicWindow();
        // 300 ms in, so the bell is sounding when the window closes.
        f->clock.advanceMs(300);
        if (how == QLatin1String("text")) {
            auto *text = member<TextLabel>(result, "toppic1");
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        } else if (how == QLatin1String("command")) {
            systemClose(result);
        } else {
            press(result, "Button1");
        }

        QVERIFY(!result->isVisible());
        QCOMPARE(f->app->activeForm(), TabbedForm);
        QCOMPARE(f->audio.isSounding(kFirstResultBell), bellSoundsOn);
        // Closing puts the label back to its layout text.
        QCOMPARE(labelOf(result), kResultLayoutText);
        // Hidden windows stay owned by the application until the run ends, so the pointer can
        // still be read.
        QVERIFY2(f->app->owned().contains(result), "a hidden window lives until the end");
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void adviceOpensTheGuidanceThenStopsTheBellAndCloses()
    {
        TForm6 *result = drawTopicWindow();
        f->clock.advanceMs(300);
        // Cleared so that only what the advice press does is compared.
        f->audio.clearLog();
        press(result, "Button4");

        // Voice 3 is the guidance window's player, opened while it is created.
        QCOMPARE(f->audio.log(), (QStringList{"3 created", "2 stop"}));
        QVERIFY(Form1 && Form1->isVisible());
        QCOMPARE(f->app->activeForm(), Form1);
        // The guidance is the last entry in the application's window list.
        QCOMPARE(f->app->windows().constLast(), Form1);
        QVERIFY(!result->isVisible());
        // The main window's bell is silent here too.
        QVERIFY(f->audio.soundingVoices().isEmpty());
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void missingBellFailsTheResultAndTheRitualWaits()
    {
        // A first topic, so that TopicText holds something to keep.
        press(drawTopicWindow(), "Button1");
        // The topic from the first successful draw; a failed draw must leave it as it is.
        const QString kept = TopicText;
        QVERIFY(!kept.isEmpty());

        TForm3 *ritual = openRitual();
        press(ritual, "Button4");
        // Removed after the first press, so only the second press, which creates the result's
        // player, fails.
        f->removeBell();
        // This is the same counter value as the "three trailing blanks" data row, so a successful
        // draw here would show entry 107.
        f->clock.counter = 1298181734; // would draw entry 107
        press(ritual, "Button4");

        QCOMPARE(f->boxes.boxes.size(), 1);
        QCOMPARE(f->boxes.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(f->boxes.boxes[0].text,
                 QStringLiteral("Error reading MediaPlayer2.FileName: File not found."));
        // The message box belongs to the ritual window, which stays active behind it.
        QCOMPARE(f->boxes.boxes[0].owner.data(), ritual);
        QVERIFY(!Form6);
        // The failed draw does not replace TopicText.
        QCOMPARE(TopicText, kept);
        QVERIFY(ritual->isVisible());
        QCOMPARE(f->app->activeForm(), ritual);
        QCOMPARE(labelOf(ritual), kInstruction);
        // The stage stays at 1, so the next press tries the draw again without a new first press.
        QCOMPARE(TopicRitualStage, 1);

        f->restoreBell();
        // One press is enough: the stage was left at 1.
        press(ritual, "Button4");
        QCOMPARE(f->boxes.boxes.size(), 1);
        QVERIFY(Form6 && Form6->isVisible());
        QVERIFY(!ritual->isVisible());
        // The counter was not changed after the failure, so the retry picks entry 107.
        QCOMPARE(TopicText, topicDeck().text(107));
    }

    void missingBellFailsTheAdviceAndTheResultRingsOn()
    {
        TForm6 *result = drawTopicWindow();
        f->removeBell();
        press(result, "Button4");

        QCOMPARE(f->boxes.boxes.size(), 1);
        // The guidance window's player is MediaPlayer1; it fails as the guidance window is
        // created.
        QCOMPARE(f->boxes.boxes[0].text,
                 QStringLiteral("Error reading MediaPlayer1.FileName: File not found."));
        QVERIFY(!Form1);
        QVERIFY(result->isVisible());
        QCOMPARE(f->app->activeForm(), result);
        // The result's bell is stopped only after the guidance opens, so after the failure it
        // keeps ringing.
        QVERIFY(f->audio.isSounding(kFirstResultBell));
    }

    void theMainWindowsBellStopsAndRewindsBeforeTheRitualOpens()
    {
        auto *home = member<PictureView>(TabbedForm, "ImageControl6");
        // A click on the home picture starts the main window's bell (voice 1).
        QTest::mouseClick(home, Qt::LeftButton, {}, QPoint(350, 300));
        // Advanced so that the bell has a position to rewind from.
        f->clock.advanceMs(700);
        QVERIFY(f->audio.isSounding(kMainBell));
        openRitual();
        QVERIFY(!f->audio.isSounding(kMainBell));
        auto *bell = member<BellPlayer>(TabbedForm, "MediaPlayer1");
        // The bell is stopped and rewound to 0, not only paused, before the ritual opens.
        QCOMPARE(bell->state(), BellPlayer::State::Ready);
        QCOMPARE(bell->currentTime(), 0);
        QVERIFY(Form3 && Form3->isVisible());
        QCOMPARE(f->app->activeForm(), Form3);
    }
};

QTEST_MAIN(TopicWindowsTest)
#include "tst_topicwindows.moc"
