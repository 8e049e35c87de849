// SPDX-License-Identifier: GPL-3.0-or-later
// The life-card windows: the angel and obstacle rituals and results, and the card guidance
// window, driven from the main window as a person would.
#include "bell/bellplayer.h"
#include "deck/drawdeck.h"
#include "forms/TabbedTemplate.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit7.h"
#include "forms/Unit8.h"
#include "support/drive.h"
#include "support/windowfixture.h"
#include "ui/controls.h"
#include "ui/tabcontrol.h"
#include "buildconfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// The texts as the user must see them.
const QString kAngelPrompt = QStringLiteral(
    "ภาวนากลับมาอยู่กับตัวเอง ขอให้ได้รับข้อความหรือสัญญาณชี้แนะเรา น้อมนำคุณสมบัติ นี้เข้ามาในหัวใจอย่างใคร่ครวญ ");
// The double blanks are part of the expected text. theTextsAreExact expects 194 characters with
// exactly five double blanks, so any change to the spacing here must also change that row.
const QString kAngelInstruction = QStringLiteral(
    "หายใจเข้า ผ่อนคลาย  หายใจออกผ่อนคลาย เปิดหัวใจออกกว้าง ใช้ปัญญาภายในจิตใจ  ต้อนรับข่าวสารจากธรรมชาติ  "
    "หลับตาลง...อยู่กับตัวเอง  ปรับคลื่นใจเข้ากับไพ่นางฟ้าสักครู่หนึ่ง...  ก่อนกดปุ่มเดิมอีกครั้ง");
// This is what the angel ritual label must hold after the ritual window closes, by back or by
// system close. theTextsAreExact expects it to be 117 characters long with no double blanks.
const QString kAngelCloseText = QStringLiteral("ภาวนากลับมาอยู่กับตัวเอง ขอให้ได้รับข้อความหรือสัญญาณชี้แนะเรา "
                                               "น้อมนำคุณสมบัติ /อุปสรรคนี้เข้ามาในหัวใจอย่างใคร่ครวญ ");
// One string serves two checks: it is the angel result label's declared opening text, and it is
// what that label holds once the result window closes. Both rows of theTextsAreExact expect 30
// characters.
const QString kAngelResultText = QStringLiteral("ไพ่นางฟ้าเปิดออกแล้ว ณ เวลานี้");
// The obstacle ritual's first press stores this prompt in ObstacleSavedPrompt.
// theObstacleRitualPutsTheSavedPromptBack then expects it back in the label when the window
// closes.
const QString kObstaclePrompt = QStringLiteral(
    "ภาวนากลับมาอยู่กับตัวเอง ขอให้ได้รับข้อความหรือสัญญาณชี้แนะเรา น้อมนำอุปสรรคนี้เข้ามาในหัวใจอย่างใคร่ครวญ ");
// Expected to be 187 characters long with four double blanks, against five in the angel
// instruction.
const QString kObstacleInstruction = QStringLiteral(
    "หายใจเข้า ผ่อนคลาย  หายใจออกผ่อนคลาย เปิดหัวใจออกกว้าง ให้ธรรมชาติสะท้อนตัวตนและอุปสรรคในเรา  "
    "หลับตาลง...อยู่กับตัวเอง  ปรับคลื่นใจเข้ากับไพ่อุปสรรคสักครู่หนึ่ง...  ก่อนกดปุ่มเดิมอีกครั้ง");
// This is the declared opening text of the obstacle result label, and it differs from the close
// text only by its trailing blank: 32 characters against 31.
// theResultLabelNeverShowsItsOpeningText checks that this text never reaches the screen.
const QString kObstacleResultOpening = QStringLiteral("ไพ่อุปสรรคเปิดออกแล้ว ณ เวลานี้ ");
// The obstacle result's close handler writes this text, without the trailing blank, into the label
// as the window hides.
const QString kObstacleResultClose = QStringLiteral("ไพ่อุปสรรคเปิดออกแล้ว ณ เวลานี้");

// Card is the data-column value that data-driven tests fetch; each row picks one of the two flows
// through flow().
enum class Card
{
    Angel,
    Obstacle
};

// What tells the two card flows apart in the cases where they behave alike.
struct Flow
{
    // A raw C string, because press takes the button name as const char*.
    const char *opener;  // the main window's button
    QString caption;     // the draw button's caption
    QString ritualLabel; // the ritual window's label
    QString prompt;
    QString instruction;
    // Points at the module-wide stage counter shared by every ritual window of the flow. The tests
    // expect 1 after a first press and 0 after a reveal or a close.
    std::int32_t *stage;
    // These are functions rather than stored Form pointers because the module globals change each
    // time a window opens or fails to build. Calling them always reads the current window, which
    // may be null.
    Form *(*ritual)();
    Form *(*result)();
    QString player; // the result window's bell
    // The deck is fetched through a function, so the test sees whatever deck the module holds at
    // check time.
    const DrawDeck &(*deck)();
    // Points at the module global that holds the last drawn card. The card label must equal it,
    // and it stays empty when no draw happened.
    const QString *cardText; // the module's last drawn card
    // Angel and obstacle differ here: the obstacle result's close text lacks the trailing blank of
    // its declared text.
    QString resultClose;     // what the result's close handler leaves in its label
    // This is the WindowText palette colour expected on the result window's card label.
    QColor cardColour;
};

// Builds the expectations for one flow; the two cases differ in window numbers, bell name and
// ritual label name.
Flow flow(Card card)
{
    // Any value other than Card::Angel gets the obstacle row. Note that the obstacle ritual label
    // is "AngelTell", while both result windows use "AngelTell1".
    if (card == Card::Angel)
        return {"Button8",
                QStringLiteral("จับไพ่นางฟ้า"),
                QStringLiteral("AngelTell1"),
                kAngelPrompt,
                kAngelInstruction,
                &AngelRitualStage,
                []() -> Form * { return Form5; },
                []() -> Form * { return Form7; },
                QStringLiteral("MediaPlayer3"),
                &angelDeck,
                &AngelCardText,
                kAngelResultText,
                QColor(0xFF, 0xF8, 0xDC)};
    // The obstacle flow runs ritual Form4, result Form8 and bell MediaPlayer4, against Form5,
    // Form7 and MediaPlayer3 for the angel flow.
    return {"Button9",
            QStringLiteral("จับไพ่อุปสรรค"),
            QStringLiteral("AngelTell"),
            kObstaclePrompt,
            kObstacleInstruction,
            &ObstacleRitualStage,
            []() -> Form * { return Form4; },
            []() -> Form * { return Form8; },
            QStringLiteral("MediaPlayer4"),
            &obstacleDeck,
            &ObstacleCardText,
            kObstacleResultClose,
            QColor(Qt::black)};
}

// Sees every event of every object, so that a test can look at the windows at the moment one
// of them is built, shown or hidden, in the middle of a handler.
class EventProbe : public QObject
{
public:
    // Each test sets this callback around the one action it watches and clears it right after. An
    // empty function turns the filter into a pure pass-through.
    std::function<void(QObject *, QEvent *)> onEvent;

protected:
    // Installed on the application object, this filter sees events for every object, including
    // windows created inside a button handler before the handler returns.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (onEvent)
            onEvent(watched, event);
        // Returning false lets every event reach its target unchanged, so the probe only watches
        // and never alters what a window does.
        return false;
    }
};

// Turns a bell state into the words used in the step log of the advice test. Every state other
// than Playing and Ended, including Ready after a stop, reads as "silent".
QString bellState(BellPlayer *bell)
{
    switch (bell->state()) {
    case BellPlayer::State::Playing:
        return QStringLiteral("ringing");
    case BellPlayer::State::Ended:
        return QStringLiteral("rung out");
    default:
        return QStringLiteral("silent");
    }
}

// The text a control declares, read from the window's declared data.
QString declaredText(const QString &className, const QString &control)
{
    // This reads the declared form data, not a live window. A result label's opening text can
    // therefore be checked even though the running window overwrites it before it is shown.
    const FormData data = loadFormData(className);
    // A recursive depth-first search: the node itself first, then its children in declared order.
    // The first node whose name matches and that has a Text setting wins.
    std::function<QString(const FormNode &)> find = [&](const FormNode &node) -> QString {
        // If the named node has no Text setting, the search goes on into its children instead of
        // stopping.
        if (node.name == control)
            for (const FormSetting &s : node.settings)
                if (s.name == QLatin1String("Text"))
                    return s.values.value(0).text;
        for (const auto &child : node.children) {
            const QString text = find(*child);
            // Only a null string counts as not found, so any text a node returns ends the search
            // at once.
            if (!text.isNull())
                return text;
        }
        // A null string means no matching node with a Text setting exists below this node.
        return {};
    };
    return find(data.root);
}

} // namespace

// Registers Card with Qt's metatype system, which QTest::addColumn<Card> and QFETCH need to carry
// the enum through data rows.
Q_DECLARE_METATYPE(Card)

class CardWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so every test function and data row starts from a
    // fresh run. The fixture holds the fake clock, audio log, message boxes and shell.
    std::unique_ptr<WindowFixture> f;
    // Installed on the application only between init and cleanup.
    EventProbe m_probe;

    static QString labelText(Form *form, const QString &label)
    {
        return member<TextLabel>(form, label)->text();
    }
    // Button4 is the draw button in both ritual windows and the advice button in both result
    // windows.
    static QString drawCaption(Form *form) { return member<QPushButton>(form, "Button4")->text(); }

    // Opens the ritual window of a flow from the main window.
    Form *openRitual(const Flow &flow)
    {
        // The window is read before the press, so a press that reuses or keeps the previous window
        // counts as failure. qFatal aborts the whole test binary, not just the current case.
        Form *before = flow.ritual();
        press(TabbedForm, flow.opener);
        Form *ritual = flow.ritual();
        if (!ritual || ritual == before)
            qFatal("%s did not open a fresh ritual window", flow.opener);
        return ritual;
    }
    // Goes through a ritual to its result window.
    Form *reachResult(const Flow &flow)
    {
        Form *ritual = openRitual(flow);
        // Two presses: the first shows the instruction and sets the stage to 1, and the second
        // draws the card and opens the result window.
        press(ritual, "Button4");
        press(ritual, "Button4");
        // The result is fetched again after the presses, because the module global only names the
        // new window once it is built.
        if (!flow.result() || !flow.result()->isVisible())
            qFatal("no result window after two presses");
        return flow.result();
    }
    BellPlayer *resultBell(const Flow &flow)
    {
        return member<BellPlayer>(flow.result(), flow.player);
    }
    // This advances only the fixture's fake clock; no real time passes and no events are
    // processed. For example, wait(0.3) adds 300000000 ns, the bell position that
    // backStopsTheBellAndTheSystemCloseDoesNot expects.
    void wait(double seconds) { f->clock.nowNs += static_cast<qint64>(seconds * 1e9); }

    static void addFlowColumn() { QTest::addColumn<Card>("card"); }
    // Gives a test one row per flow, named "angel" and "obstacle", so each flow-agnostic check
    // runs twice.
    static void addFlowRows()
    {
        addFlowColumn();
        QTest::newRow("angel") << Card::Angel;
        QTest::newRow("obstacle") << Card::Obstacle;
    }

private slots:
    void init()
    {
        // Each test gets a fresh run with its own main window and fake devices; the old one was
        // released in cleanup.
        f = startRun();
        QVERIFY(TabbedForm);
        selectTab(TabbedForm, "TabControl1", 2); // the life-card page
        // The filter is installed once the run has started; onEvent stays empty until a test sets
        // it.
        qApp->installEventFilter(&m_probe);
    }

    void cleanup()
    {
        // The filter is removed and the callback cleared before the fixture is reset. The windows
        // destroyed by reset must not reach a lambda that captures locals of a finished test.
        qApp->removeEventFilter(&m_probe);
        m_probe.onEvent = nullptr;
        f.reset();
    }

    // --- Both card flows -------------------------------------------------------------------

    void twoPressesRevealACard_data() { addFlowRows(); }

    // Walks one full ritual. The first press only changes the label and sets the stage, while the
    // second builds and shows the result, hides the ritual and resets the stage.
    void twoPressesRevealACard()
    {
        QFETCH(Card, card);
        const Flow fl = flow(card);
        Form *ritual = openRitual(fl);
        QVERIFY(ritual->isVisible());
        QCOMPARE(f->app->activeForm(), ritual);
        QCOMPARE(labelText(ritual, fl.ritualLabel), fl.prompt);
        QCOMPARE(drawCaption(ritual), fl.caption);

        press(ritual, "Button4");
        QCOMPARE(labelText(ritual, fl.ritualLabel), fl.instruction);
        QCOMPARE(*fl.stage, 1);
        QCOMPARE(drawCaption(ritual), fl.caption);
        QVERIFY2(!fl.result(), "the first press only shows the instruction");
        QVERIFY(ritual->isVisible());
        // A count of 1 shows that the first press starts no new voice; only the main window's bell
        // voice exists.
        QCOMPARE(f->audio.voiceCount(), 1); // the main window's bell only

        press(ritual, "Button4");
        Form *result = fl.result();
        QVERIFY(result);
        QVERIFY(result->isVisible());
        QCOMPARE(f->app->activeForm(), result);
        QVERIFY(!ritual->isVisible());
        QCOMPARE(*fl.stage, 0);
        // The draw caption stays the same through both presses; only the label text and the stage
        // change.
        QCOMPARE(drawCaption(ritual), fl.caption);
        QVERIFY(TabbedForm->isVisible());

        // The card is a deck entry as stored, and the module keeps it.
        const QString shown = labelText(result, QStringLiteral("AngelTell1"));
        // The shown card must be a deck entry exactly as stored, unchanged, and must equal the
        // module's kept card text.
        QVERIFY2(fl.deck().entries.contains(shown), qPrintable(shown));
        QCOMPARE(shown, *fl.cardText);
        // The bell rings from its start.
        QCOMPARE(resultBell(fl)->state(), BellPlayer::State::Playing);
        // The last two audio log lines record the result bell being created and then started at
        // position 0, that is, from its start.
        QCOMPARE(f->audio.log().mid(f->audio.log().size() - 2),
                 (QStringList{"2 created", "2 start 0"}));
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void theStageIsSharedByEveryRitualWindow_data() { addFlowRows(); }

    // The stage is one global per flow, not one per window. The first window's press sets it to 1,
    // so the second window, still showing its prompt, reveals the card on its very first press.
    void theStageIsSharedByEveryRitualWindow()
    {
        QFETCH(Card, card);
        const Flow fl = flow(card);
        Form *first = openRitual(fl);
        press(first, "Button4");

        // The main window is still there beneath; a second ritual window opens over the first.
        Form *second = openRitual(fl);
        QVERIFY(first->isVisible());
        QCOMPARE(labelText(second, fl.ritualLabel), fl.prompt);
        press(second, "Button4");
        QVERIFY2(fl.result() && fl.result()->isVisible(),
                 "the second window's first press reveals the card");
        QVERIFY(!second->isVisible());
        QCOMPARE(*fl.stage, 0);
        QVERIFY(first->isVisible());
        // The first window keeps its instruction text even though the shared stage is back at 0
        // after the second window's reveal.
        QCOMPARE(labelText(first, fl.ritualLabel), fl.instruction);
    }

    void leavingTheRitualStartsTheNextOneOver_data()
    {
        addFlowColumn();
        QTest::addColumn<bool>("byBackButton");
        QTest::newRow("angel, back") << Card::Angel << true;
        QTest::newRow("angel, system close") << Card::Angel << false;
        QTest::newRow("obstacle, back") << Card::Obstacle << true;
        QTest::newRow("obstacle, system close") << Card::Obstacle << false;
    }

    // Closing a ritual after its first press, by back or by system close, must reset the shared
    // stage to 0. Without that, the next window's first press would reveal a card instead of
    // showing the instruction.
    void leavingTheRitualStartsTheNextOneOver()
    {
        QFETCH(Card, card);
        QFETCH(bool, byBackButton);
        const Flow fl = flow(card);
        Form *ritual = openRitual(fl);
        press(ritual, "Button4");
        if (byBackButton)
            press(ritual, "Button1");
        else
            systemClose(ritual);
        QVERIFY(!ritual->isVisible());
        QCOMPARE(*fl.stage, 0);
        QCOMPARE(f->app->activeForm(), TabbedForm);

        Form *next = openRitual(fl);
        QCOMPARE(labelText(next, fl.ritualLabel), fl.prompt);
        press(next, "Button4");
        QCOMPARE(labelText(next, fl.ritualLabel), fl.instruction);
        QVERIFY(!fl.result());
    }

    void theResultLabelNeverShowsItsOpeningText_data() { addFlowRows(); }

    // The probe reads the card label at the moment the result window's Show event arrives. Exactly
    // one show with a deck entry proves the card was written before the window appeared.
    void theResultLabelNeverShowsItsOpeningText()
    {
        QFETCH(Card, card);
        const Flow fl = flow(card);
        QStringList seen; // the card label each time the result window comes on screen
        m_probe.onEvent = [&](QObject *o, QEvent *e) {
            if (e->type() == QEvent::Show && o == fl.result())
                seen << labelText(fl.result(), QStringLiteral("AngelTell1"));
        };
        Form *result = reachResult(fl);
        m_probe.onEvent = nullptr;

        // A count other than 1 would mean the result window was shown more than once during a
        // single reveal.
        QCOMPARE(seen.size(), 1);
        QVERIFY2(fl.deck().entries.contains(seen.first()), qPrintable(seen.first()));
        auto *label = member<TextLabel>(result, QStringLiteral("AngelTell1"));
        QCOMPARE(label->palette().color(QPalette::WindowText), fl.cardColour);
        QCOMPARE(label->font().pixelSize(), 17);
        QVERIFY(label->wordWrap());

        press(result, "Button1");
        // The close text is written while the window hides, so it is only visible in the label's
        // state afterwards.
        QCOMPARE(label->text(), fl.resultClose); // written as it hides, never seen
    }

    void backStopsTheBellAndTheSystemCloseDoesNot_data()
    {
        addFlowColumn();
        QTest::addColumn<bool>("byBackButton");
        QTest::newRow("angel, back") << Card::Angel << true;
        QTest::newRow("angel, system close") << Card::Angel << false;
        QTest::newRow("obstacle, back") << Card::Obstacle << true;
        QTest::newRow("obstacle, system close") << Card::Obstacle << false;
    }

    // Back stops the result bell without rewinding it, while a system close hides the window and
    // leaves the bell ringing.
    void backStopsTheBellAndTheSystemCloseDoesNot()
    {
        QFETCH(Card, card);
        QFETCH(bool, byBackButton);
        const Flow fl = flow(card);
        Form *result = reachResult(fl);
        BellPlayer *bell = resultBell(fl);
        // This count, read right after the result opens, is used as the result bell's voice id for
        // isSounding.
        const int voice = f->audio.voiceCount();
        wait(0.3);

        if (byBackButton)
            press(result, "Button1");
        else
            systemClose(result);
        QVERIFY(!result->isVisible());
        QCOMPARE(f->app->activeForm(), TabbedForm);
        QCOMPARE(labelText(result, QStringLiteral("AngelTell1")), fl.resultClose);
        if (byBackButton) {
            QVERIFY(!f->audio.isSounding(voice));
            QCOMPARE(bell->state(), BellPlayer::State::Ready);
            // The bell was stopped after wait(0.3), so the position stays at 300000000 ns instead
            // of returning to 0.
            QCOMPARE(bell->currentTime(), qint64(300000000)); // stopped, not rewound
        } else {
            QVERIFY2(f->audio.isSounding(voice), "the hidden window's bell rings on");
            QCOMPARE(bell->state(), BellPlayer::State::Playing);
        }
    }

    void adviceBuildsTheGuidanceStopsTheBellShowsItThenCloses_data() { addFlowRows(); }

    // Records the order inside the advice press. The guidance window is built while the bell still
    // rings, the bell is silent by the time the guidance shows, and the result hides only after
    // that.
    void adviceBuildsTheGuidanceStopsTheBellShowsItThenCloses()
    {
        QFETCH(Card, card);
        const Flow fl = flow(card);
        Form *result = reachResult(fl);
        BellPlayer *bell = resultBell(fl);
        QStringList steps;
        QSet<QObject *> built;
        m_probe.onEvent = [&](QObject *o, QEvent *e) {
            // The first event seen for any TForm2 object marks the moment it was built. Later
            // events of the same object are skipped by the set.
            if (qobject_cast<TForm2 *>(o) && !built.contains(o)) {
                built.insert(o);
                steps << QStringLiteral("guidance built, bell ") + bellState(bell);
            }
            if (qobject_cast<TForm2 *>(o) && e->type() == QEvent::Show)
                steps << QStringLiteral("guidance shown, bell %1, result %2")
                             .arg(bellState(bell), result->isVisible() ? QStringLiteral("open")
                                                                       : QStringLiteral("closed"));
            // Only the result window's Hide counts, so hides of other windows during the press do
            // not enter the step list.
            if (o == result && e->type() == QEvent::Hide)
                steps << QStringLiteral("result closed");
        };
        press(result, "Button4");
        m_probe.onEvent = nullptr;

        QCOMPARE(steps, (QStringList{"guidance built, bell ringing",
                                     "guidance shown, bell silent, result open", "result closed"}));
        QVERIFY(Form2 && Form2->isVisible());
        QCOMPARE(f->app->activeForm(), Form2);
        // No voice at all may still sound once the guidance is up.
        QVERIFY(f->audio.soundingVoices().isEmpty());

        // Back from the guidance leads to the main window.
        selectTab(Form2, "TabControl4", 2);
        press(Form2, "Button6");
        QVERIFY(!Form2->isVisible());
        QCOMPARE(f->app->activeForm(), TabbedForm);
    }

    void aResultThatCannotBeBuiltLeavesTheRitualOnItsInstruction_data()
    {
        addFlowColumn();
        QTest::addColumn<QString>("message");
        QTest::newRow("angel") << Card::Angel
                               << "Error reading MediaPlayer3.FileName: File not found.";
        QTest::newRow("obstacle") << Card::Obstacle
                                  << "Error reading MediaPlayer4.FileName: File not found.";
    }

    // Removing the bell file makes building the result fail. The ritual must show exactly one
    // Error box, owned by the ritual, and stay on its instruction with the stage at 1 and no card
    // drawn.
    void aResultThatCannotBeBuiltLeavesTheRitualOnItsInstruction()
    {
        QFETCH(Card, card);
        QFETCH(QString, message);
        const Flow fl = flow(card);
        Form *ritual = openRitual(fl);
        press(ritual, "Button4");
        f->removeBell();
        press(ritual, "Button4");

        QCOMPARE(f->boxes.boxes.size(), 1);
        QCOMPARE(f->boxes.boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(f->boxes.boxes.first().text, message);
        QCOMPARE(f->boxes.boxes.first().owner.data(), ritual);
        QVERIFY2(!fl.result(), "the failed window's name refers to no window");
        QVERIFY(ritual->isVisible());
        QCOMPARE(f->app->activeForm(), ritual);
        QCOMPARE(labelText(ritual, fl.ritualLabel), fl.instruction);
        QCOMPARE(*fl.stage, 1);
        // The angel draw mark stays 0 in both flows, so a failed build leaves nothing that blocks
        // the next press.
        QCOMPARE(AngelDrawMark, 0);
        QVERIFY2(fl.cardText->isEmpty(), "no card is drawn");
        // Only two windows are owned, which shows that the failed result window was not kept.
        QCOMPARE(f->app->owned().size(), 2); // the main and the ritual window

        // Each further press tries again.
        f->restoreBell();
        // After restoring the bell, one more press builds the result. The box count stays 1, so
        // the earlier failure left no queued error.
        press(ritual, "Button4");
        QVERIFY(fl.result() && fl.result()->isVisible());
        QVERIFY(!ritual->isVisible());
        QCOMPARE(*fl.stage, 0);
        QCOMPARE(f->boxes.boxes.size(), 1);
    }

    // --- The angel flow --------------------------------------------------------------------

    void aSetDrawMarkBlocksTheAngelDrawButton_data()
    {
        QTest::addColumn<int>("presses"); // made before the mark is set
        QTest::addColumn<int>("mark");
        QTest::newRow("prompt") << 0 << 1;
        QTest::newRow("instruction") << 1 << 1;
        QTest::newRow("any value but 0") << 1 << -7;
    }

    // Any non-zero mark turns the angel draw button into a no-op that changes neither the label
    // nor the stage.
    void aSetDrawMarkBlocksTheAngelDrawButton()
    {
        QFETCH(int, presses);
        QFETCH(int, mark);
        Form *ritual = openRitual(flow(Card::Angel));
        for (int i = 0; i < presses; ++i)
            press(ritual, "Button4");
        const QString before = labelText(ritual, QStringLiteral("AngelTell1"));
        AngelDrawMark = mark;

        press(ritual, "Button4");
        press(ritual, "Button4");
        QCOMPARE(labelText(ritual, QStringLiteral("AngelTell1")), before);
        QCOMPARE(AngelRitualStage, presses);
        QCOMPARE(AngelDrawMark, mark);
        QVERIFY(!Form7);
        QVERIFY(ritual->isVisible());

        AngelDrawMark = 0; // the button works again
        press(ritual, "Button4");
        // With the mark cleared, one press flips the stage. From 0 it goes to 1 (the instruction).
        // From 1 it reveals and resets to 0, which is 1 - presses with presses = 1.
        QCOMPARE(AngelRitualStage, 1 - presses);
    }

    void everyAngelDrawSetsTheMarkAndTheRitualClearsIt_data()
    {
        QTest::addColumn<quint64>("counter"); // the clock reading that seeds the draw
        QTest::newRow("zero") << quint64(0);
        QTest::newRow("small") << quint64(12345);
        QTest::newRow("high bits only") << quint64(0xFFFFFFFF00000000ull);
        QTest::newRow("all ones") << quint64(0xFFFFFFFFFFFFFFFFull);
    }

    // The fake clock counter seeds the draw. The rows cover zero, a small value, high bits only
    // and all ones, and each must still yield a deck entry.
    void everyAngelDrawSetsTheMarkAndTheRitualClearsIt()
    {
        QFETCH(quint64, counter);
        f->clock.counter = counter;
        QList<int> markWhenShown;
        m_probe.onEvent = [&](QObject *o, QEvent *e) {
            if (e->type() == QEvent::Show && o == Form7)
                markWhenShown << AngelDrawMark;
        };
        reachResult(flow(Card::Angel));
        // The mark is 1 at the moment the result shows and 0 by the time reachResult returns, so
        // the ritual clears it after the result is up.
        QCOMPARE(markWhenShown, QList<int>{1});
        QCOMPARE(AngelDrawMark, 0);
        QVERIFY(angelDeck().entries.contains(AngelCardText));
    }

    void closingTheAngelRitualClearsTheMarkAndLeavesTheCloseText_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("byBackButton");
        QTest::newRow("back at the prompt") << 0 << true;
        QTest::newRow("back at the instruction") << 1 << true;
        QTest::newRow("system close") << 1 << false;
    }

    // The mark is set by hand before the close, so the test proves the close itself clears it, at
    // the prompt or at the instruction, whatever value it had.
    void closingTheAngelRitualClearsTheMarkAndLeavesTheCloseText()
    {
        QFETCH(int, presses);
        QFETCH(bool, byBackButton);
        Form *ritual = openRitual(flow(Card::Angel));
        for (int i = 0; i < presses; ++i)
            press(ritual, "Button4");
        AngelDrawMark = 1;
        if (byBackButton)
            press(ritual, "Button1");
        else
            systemClose(ritual);
        QCOMPARE(AngelDrawMark, 0);
        QCOMPARE(AngelRitualStage, 0);
        QCOMPARE(labelText(ritual, QStringLiteral("AngelTell1")), kAngelCloseText);
    }

    // --- The obstacle flow -----------------------------------------------------------------

    void theObstacleRitualPutsTheSavedPromptBack_data()
    {
        QTest::addColumn<bool>("earlierWindowPressed");
        QTest::addColumn<int>("presses"); // 2 closes by revealing the card
        QTest::addColumn<bool>("byBackButton");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no first press in the run, back") << false << 0 << true << QString();
        QTest::newRow("no first press in the run, system close")
            << false << 0 << false << QString();
        QTest::newRow("first press, then back") << false << 1 << true << kObstaclePrompt;
        QTest::newRow("revealed") << false << 2 << true << kObstaclePrompt;
        QTest::newRow("first press in an earlier window") << true << 0 << true << kObstaclePrompt;
    }

    // Closing the obstacle ritual writes ObstacleSavedPrompt back into its label. That global is
    // only filled by a first press in any obstacle window of the run, so a run with no first press
    // leaves the label empty.
    void theObstacleRitualPutsTheSavedPromptBack()
    {
        QFETCH(bool, earlierWindowPressed);
        QFETCH(int, presses);
        QFETCH(bool, byBackButton);
        QFETCH(QString, expected);
        const Flow fl = flow(Card::Obstacle);
        // A first press in an earlier window that is then closed fills the saved prompt for every
        // later window.
        if (earlierWindowPressed) {
            Form *earlier = openRitual(fl);
            press(earlier, "Button4");
            press(earlier, "Button1");
        }
        Form *ritual = openRitual(fl);
        for (int i = 0; i < presses; ++i)
            press(ritual, "Button4");
        // With two presses the reveal has already hidden the ritual, so no separate close is made.
        if (presses < 2) {
            if (byBackButton)
                press(ritual, "Button1");
            else
                systemClose(ritual);
        }
        QVERIFY(!ritual->isVisible());
        QCOMPARE(ObstacleRitualStage, 0);
        QCOMPARE(labelText(ritual, QStringLiteral("AngelTell")), expected);
        QCOMPARE(ObstacleSavedPrompt,
                 earlierWindowPressed || presses > 0 ? kObstaclePrompt : QString());
    }

    // --- Card guidance ---------------------------------------------------------------------

    void everyGuidanceWindowOpensOnAbout_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("main window") << "main";
        QTest::newRow("angel result") << "angel";
        QTest::newRow("obstacle result") << "obstacle";
        QTest::newRow("after one left on the menu") << "again";
    }

    // Whichever way the guidance window is opened, it must start on TabItem15, even after an
    // earlier guidance window was left on tab 2.
    void everyGuidanceWindowOpensOnAbout()
    {
        QFETCH(QString, opener);
        if (opener == QLatin1String("main")) {
            press(TabbedForm, "Button2");
        } else if (opener == QLatin1String("again")) {
            press(TabbedForm, "Button2");
            selectTab(Form2, "TabControl4", 2);
            press(Form2, "Button6");
            press(TabbedForm, "Button2");
        } else {
            const Flow fl = flow(opener == QLatin1String("angel") ? Card::Angel : Card::Obstacle);
            press(reachResult(fl), "Button4");
        }
        QVERIFY(Form2 && Form2->isVisible());
        auto *tabs = member<TabControl>(Form2, QStringLiteral("TabControl4"));
        QCOMPARE(tabs->activeTab(), member<TabItem>(Form2, QStringLiteral("TabItem15")));
        QCOMPARE(tabs->strip()->tabText(tabs->currentIndex()), QStringLiteral("เกี่ยวกับ"));
        QVERIFY(member<TabItem>(Form2, QStringLiteral("TabItem15"))->isVisible());
        // The page of the third tab must be hidden while the first tab is active.
        QVERIFY(!member<TabItem>(Form2, QStringLiteral("TabItem17"))->isVisible());
    }

    // Each press hands the configured video address to the shell once. The window, its tab, the
    // audio log and the message boxes must stay as they were.
    void theVideoButtonAsksTheShellOnEveryPressAndChangesNothingElse()
    {
        press(TabbedForm, "Button2");
        Form *guidance = Form2;
        selectTab(guidance, "TabControl4", 2);
        const QStringList sounds = f->audio.log();
        press(guidance, "Button3");
        press(guidance, "Button3");
        const QString address = QStringLiteral(QUORLIN_CARD_VIDEO_URL);
        QCOMPARE(f->shell.opened, (QStringList{address, address}));
        // The configured address must be an https address.
        QVERIFY(address.startsWith(QLatin1String("https://")));
        QVERIFY(guidance->isVisible());
        QCOMPARE(Form2, guidance);
        QCOMPARE(f->app->activeForm(), guidance);
        QCOMPARE(member<TabControl>(guidance, QStringLiteral("TabControl4"))->currentIndex(), 2);
        QCOMPARE(f->audio.log(), sounds);
        QVERIFY(f->boxes.boxes.isEmpty());
    }

    void theGuidanceWindowIsLaidOutAsDeclared_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("header") << "HeaderToolBar" << QRect(0, 0, 388, 48);
        QTest::newRow("tabs") << "TabControl4" << QRect(0, 48, 388, 507);
        // Negative coordinates are part of the layout: the picture is larger than the window and
        // placed partly outside it.
        QTest::newRow("about picture") << "ImageControl6" << QRect(-156, -71, 700, 600);
        QTest::newRow("about text") << "Memo1" << QRect(20, 81, 348, 200);
        QTest::newRow("writing text") << "Memo3" << QRect(20, 169, 348, 176);
        QTest::newRow("mascot banner") << "ImageControl3" << QRect(0, 0, 388, 153);
        // Centred in what the banner leaves, between the margins.
        QTest::newRow("back") << "Button6" << QRect(140, 236, 108, 48);
        // Centred the same way as the back button: (388 - 146) / 2 = 121, just as (388 - 108) / 2
        // = 140 for Button6.
        QTest::newRow("video") << "Button3" << QRect(121, 322, 146, 48);
    }

    void theGuidanceWindowIsLaidOutAsDeclared()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        press(TabbedForm, "Button2");
        QCOMPARE(member<QWidget>(Form2, control)->geometry(), geometry);
    }

    void theGuidanceWindowShowsItsHeaderTabsAndPages()
    {
        press(TabbedForm, "Button2");
        QCOMPARE(Form2->windowTitle(), QStringLiteral("คำแนะนำ ไพ่ชีวิต"));
        QCOMPARE(Form2->size(), QSize(388, 555));
        auto *header = member<TextLabel>(Form2, QStringLiteral("ToolBarLabel"));
        QCOMPARE(header->text(), QStringLiteral("คำแนะนำ - ไพ่ชีวิต (Quorlin 2.0)"));
        QVERIFY(header->font().bold());
        TabStrip *strip = member<TabControl>(Form2, QStringLiteral("TabControl4"))->strip();
        QCOMPARE(strip->count(), 3);
        QCOMPARE(strip->tabText(0), QStringLiteral("เกี่ยวกับ"));
        QCOMPARE(strip->tabText(1), QStringLiteral("การบันทึก"));
        QCOMPARE(strip->tabText(2), QStringLiteral("เมนู"));
        QCOMPARE(member<QPushButton>(Form2, QStringLiteral("Button6"))->text(),
                 QStringLiteral("ย้อนกลับ"));
        QCOMPARE(member<QPushButton>(Form2, QStringLiteral("Button3"))->text(),
                 QStringLiteral("ตัวอย่าง-วิดีโอลิงค์"));
        QCOMPARE(member<QPushButton>(Form2, QStringLiteral("Button6"))->nextInFocusChain(),
                 member<QPushButton>(Form2, QStringLiteral("Button3")));

        const QStringList about = member<Memo>(Form2, QStringLiteral("Memo1"))->lines();
        QCOMPARE(about.size(), 8);
        QVERIFY(about.at(0).startsWith(
            QStringLiteral("ไพ่นางฟ้า คือ ข้อความที่บอกใบ้เกี่ยวกับสิ่งสำคัญที่เราควรใส่ใจ")));
        QCOMPARE(about.at(0).size(), 243);
        for (int i = 0; i < about.size(); ++i)
            QCOMPARE(about.at(i).isEmpty(), i == 3 || i == 5);

        const QStringList writing = member<Memo>(Form2, QStringLiteral("Memo3"))->lines();
        QCOMPARE(writing.size(), 9);
        QCOMPARE(writing.at(0), QStringLiteral(" การเขียนบันทึก เป็นเครื่องมือช่วยทบทวนและใคร่ครวญ"
                                               "เกี่ยวกับประเด็นต่างๆ ในที่นี้คือไพ่นางฟ้า"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(writing.at(i).startsWith(QLatin1Char(' ')));
        QVERIFY(writing.at(3).isEmpty());
        for (int i = 4; i < 9; ++i)
            QVERIFY2(writing.at(i).startsWith(QStringLiteral("%1. ").arg(i - 3)),
                     qPrintable(writing.at(i)));
        // The guidance window adds no voice; only the main window's bell voice exists.
        QVERIFY(f->audio.voiceCount() == 1); // no bell of its own
    }

    // --- The windows themselves ------------------------------------------------------------

    void theMainWindowSilencesItsBellThenOpensAFreshWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::newRow("angel card") << "Button8"
                                    << "TForm5"
                                    << "Form5";
        QTest::newRow("obstacle card") << "Button9"
                                       << "TForm4"
                                       << "ไพ่อุปสรรค";
        QTest::newRow("card advice") << "Button2"
                                     << "TForm2"
                                     << "คำแนะนำ ไพ่ชีวิต";
    }

    // Each opener press silences the main bell and opens a new window of the row's class. Unlike
    // back on a result window, the main bell is rewound to 0 and not just stopped.
    void theMainWindowSilencesItsBellThenOpensAFreshWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        BellPlayer *bell = member<BellPlayer>(TabbedForm, QStringLiteral("MediaPlayer1"));
        bell->play();
        wait(0.5);
        QList<Form *> opened;
        for (int i = 0; i < 2; ++i) {
            // The QString is converted because press takes the button name as const char*.
            press(TabbedForm, button.toLatin1().constData());
            Form *window = f->app->activeForm();
            QVERIFY(window != TabbedForm);
            QCOMPARE(window->className(), className);
            QVERIFY(window->isVisible());
            // Both presses must yield distinct windows, so a press never reuses an open window.
            QVERIFY(!opened.contains(window));
            opened << window;
        }
        QCOMPARE(bell->state(), BellPlayer::State::Ready);
        QCOMPARE(bell->currentTime(), 0);
        QCOMPARE(opened.constFirst()->windowTitle(), caption);
        QCOMPARE(opened.constFirst()->size(), QSize(388, 555));
        QCOMPARE(opened.constFirst()->pos(), QPoint(318, 106)); // the desktop centre
        // The first window stays visible beneath the second, so nothing closes the older one.
        QVERIFY(opened.constFirst()->isVisible());              // the older one stays
    }

    void ritualAndResultWindowsAreLaidOutAsDeclared_data()
    {
        addFlowColumn();
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fill");
        QTest::newRow("angel ritual")
            << Card::Angel << false << "Form5" << int(Form::Fill::Kind::Gradient);
        QTest::newRow("angel result")
            << Card::Angel << true << "ไพ่นางฟ้า" << int(Form::Fill::Kind::Picture);
        QTest::newRow("obstacle ritual")
            << Card::Obstacle << false << "ไพ่อุปสรรค" << int(Form::Fill::Kind::Gradient);
        QTest::newRow("obstacle result")
            << Card::Obstacle << true << "ไพ่อุปสรรค" << int(Form::Fill::Kind::Picture);
    }

    // All four windows share one layout: the label strip, the draw or advice button, the back
    // button and the focus order between them.
    void ritualAndResultWindowsAreLaidOutAsDeclared()
    {
        QFETCH(Card, card);
        QFETCH(bool, result);
        QFETCH(QString, caption);
        QFETCH(int, fill);
        const Flow fl = flow(card);
        // For result rows the window is reached through the ritual; for ritual rows it is only
        // opened.
        Form *window = result ? reachResult(fl) : openRitual(fl);
        const QString label = result ? QStringLiteral("AngelTell1") : fl.ritualLabel;
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), QSize(388, 555));
        // The fill kind is compared as an int because the data row stores the enum value as an
        // int.
        QCOMPARE(int(window->fill().kind), fill);
        QCOMPARE(member<QWidget>(window, label)->geometry(), QRect(0, 100, 388, 150));
        QCOMPARE(member<QPushButton>(window, QStringLiteral("Button4"))->geometry(),
                 QRect(125, 354, 138, 48));
        QCOMPARE(member<QPushButton>(window, QStringLiteral("Button1"))->geometry(),
                 QRect(140, 416, 108, 48));
        QCOMPARE(member<QPushButton>(window, QStringLiteral("Button4"))->nextInFocusChain(),
                 member<QPushButton>(window, QStringLiteral("Button1")));
        QCOMPARE(member<QPushButton>(window, QStringLiteral("Button1"))->text(),
                 QStringLiteral("ย้อนกลับ"));
        QCOMPARE(member<TextLabel>(window, label)->font().pixelSize(), 17);
        QCOMPARE(member<TextLabel>(window, label)->alignment(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void theBackgroundsAreTheCatalogueOnes()
    {
        // The angel ritual gradient has two stops, and the second sits at a fractional position.
        // That position is compared within 1e-12 instead of exactly.
        Form *angelRitual = openRitual(flow(Card::Angel));
        const QGradientStops angelStops = angelRitual->fill().stops;
        QCOMPARE(angelStops.size(), 2);
        QCOMPARE(angelStops.at(0), QGradientStop(0.0, QColor(Qt::black)));
        QCOMPARE(angelStops.at(1).second, QColor(Qt::white));
        QVERIFY(qAbs(angelStops.at(1).first - 0.5186335444450378) < 1e-12);
        press(angelRitual, "Button1");

        // The obstacle ritual gradient runs exactly from 0.0 to 1.0.
        Form *obstacleRitual = openRitual(flow(Card::Obstacle));
        QCOMPARE(obstacleRitual->fill().stops,
                 (QGradientStops{{0.0, QColor(Qt::black)}, {1.0, QColor(Qt::white)}}));
        press(obstacleRitual, "Button1");

        // Each result window carries a picture fill, and the two flows have pictures of different
        // sizes.
        QCOMPARE(reachResult(flow(Card::Angel))->fill().picture.size(), QSize(960, 1280));
        QCOMPARE(reachResult(flow(Card::Obstacle))->fill().picture.size(), QSize(475, 402));
    }

    // --- Texts -----------------------------------------------------------------------------

    void theTextsAreExact_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("doubleBlanks");
        QTest::newRow("angel prompt") << "angel prompt" << kAngelPrompt << 109 << 0;
        QTest::newRow("angel instruction") << "angel instruction" << kAngelInstruction << 194 << 5;
        QTest::newRow("angel ritual close") << "angel close" << kAngelCloseText << 117 << 0;
        QTest::newRow("angel result, declared")
            << "angel result declared" << kAngelResultText << 30 << 0;
        QTest::newRow("angel result, closed")
            << "angel result closed" << kAngelResultText << 30 << 0;
        QTest::newRow("obstacle prompt") << "obstacle prompt" << kObstaclePrompt << 106 << 0;
        QTest::newRow("obstacle instruction")
            << "obstacle instruction" << kObstacleInstruction << 187 << 4;
        QTest::newRow("obstacle result, declared")
            << "obstacle result declared" << kObstacleResultOpening << 32 << 0;
        QTest::newRow("obstacle result, closed")
            << "obstacle result closed" << kObstacleResultClose << 31 << 0;
    }

    // Reads each text where the user would see it. A declared result text comes from the form
    // data, a closed result text is read after back, and ritual texts are read after zero or one
    // press or after back.
    void theTextsAreExact()
    {
        QFETCH(QString, which);
        QFETCH(QString, expected);
        QFETCH(int, length);
        QFETCH(int, doubleBlanks);
        const Flow fl =
            flow(which.startsWith(QLatin1String("angel")) ? Card::Angel : Card::Obstacle);
        QString actual;
        if (which.endsWith(QLatin1String("result declared"))) {
            // TForm7 and TForm8 are the declared classes of the angel and obstacle result windows.
            actual = declaredText(which.startsWith(QLatin1String("angel")) ? "TForm7" : "TForm8",
                                  QStringLiteral("AngelTell1"));
        } else if (which.endsWith(QLatin1String("result closed"))) {
            Form *result = reachResult(fl);
            press(result, "Button1");
            actual = labelText(result, QStringLiteral("AngelTell1"));
        } else {
            Form *ritual = openRitual(fl);
            if (which.endsWith(QLatin1String("instruction")))
                press(ritual, "Button4");
            else if (which.endsWith(QLatin1String("close")))
                press(ritual, "Button1");
            actual = labelText(ritual, fl.ritualLabel);
        }
        QCOMPARE(actual, expected);
        QCOMPARE(actual.size(), length);
        // The double-blank count catches spacing changes that a length check alone might miss when
        // characters are swapped.
        QCOMPARE(int(actual.count(QStringLiteral("  "))), doubleBlanks);
        // No text may carry a line break; wrapping comes only from the label.
        QVERIFY(!actual.contains(QLatin1Char('\n')));
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot as a test,
// with init and cleanup around each.
QTEST_MAIN(CardWindowsTest)
#include "tst_cardwindows.moc"
