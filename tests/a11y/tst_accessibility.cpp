// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of every window, and the program driven from the keyboard alone.
#include "bell/bellplayer.h"
#include "forms/TabbedTemplate.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "forms/Unit7.h"
#include "forms/Unit8.h"
#include "support/windowfixture.h"
#include "ui/controls.h"
#include "ui/pictureview.h"
#include "ui/tabcontrol.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace quorlin;
using namespace quorlin::test;

namespace {

using Role = QAccessible::Role;

// One control as a screen reader should find it. A null name means "the control's own visible
// text" (labels, whose texts are long or change, and text boxes, named by their first line).
struct Expected
{
    // Object name of the control, looked up in the window by control<QWidget> and compared with
    // objectName(); it is read with QString::fromLatin1, so it must stay plain ASCII.
    const char *member;
    // Compared exactly with QAccessibleInterface::role(); a failure prints both roles in hex
    // through roleName.
    Role role;
    // A null name is replaced by visibleText(w) before comparing. Entries written {} are null as
    // well, so for tool bars, tab controls and pages the expected name is whatever visibleText
    // gives them: an empty string unless the widget is a QLabel or a Memo.
    QString name;
    // Left null, the accessible description is not checked at all; only entries that give one have
    // it compared.
    QString description = {};
};

// Texts shared by more than one window, so the same picture keeps one name wherever it appears
// (ImageControl6 uses kBowl and kRingsBell on both TTabbedForm and TForm1).
const QString kBowl = QStringLiteral("ขันทิเบตสีเข้มบนโต๊ะกลมสีดำ มีไพ่ใบเล็กวางกระจายอยู่รอบๆ");
const QString kRingsBell = QStringLiteral("กดที่ภาพเพื่อฟังเสียงระฆัง");
const QString kFlower = QStringLiteral("ภาพวาดสีเทียนบนกระดาษ ดอกไม้สีเขียวกับสีส้ม");
const QString kCards = QStringLiteral("ภาพถ่ายจากด้านบน ไพ่ใบเล็กเรียงเป็นวงบนแผ่นไม้กลม");
const QString kMascot = QStringLiteral("การ์ตูนกระดาษม้วนสีเขียวมีแขน กำลังยิ้ม");
const QString kBack = QStringLiteral("ย้อนกลับ");
const QString kAdvice = QStringLiteral("คำแนะนำ");
const QString kVideo = QStringLiteral("ตัวอย่าง-วิดีโอลิงค์");
// Null, not merely empty: the check name.isNull() is what selects the visible-text path.
const QString kOwnText; // null: the control's own visible text

// Every control a window is expected to declare, by window class name. Besides the per-control
// checks, this list is also the completeness list: any named child of the window missing from it
// fails the test. A name matching none of the branches falls through to the TForm7/TForm8 table.
QList<Expected> expectedControls(const QString &window)
{
    // Page and Tabs are both QAccessible::Client, so a tab control and its pages must report the
    // same role; the two names only keep the table readable.
    const Role Button = QAccessible::Button, Graphic = QAccessible::Graphic,
               Label = QAccessible::StaticText, TextBox = QAccessible::EditableText,
               Page = QAccessible::Client, ToolBar = QAccessible::ToolBar,
               Tabs = QAccessible::Client;
    // The window names here are the same strings the test data rows pass to open() and to this
    // function.
    if (window == QLatin1String("TTabbedForm"))
        return {
            {"HeaderToolBar", ToolBar, {}},
            {"ToolBarLabel", Label, QStringLiteral("Quorlin (Quorlin) 2.0")},
            {"TabControl1", Tabs, {}},
            {"TabItem1", Page, {}},
            {"ImageControl6", Button, kBowl, kRingsBell},
            {"Button1", Button, QStringLiteral("ออก")},
            {"Button4", Button, QStringLiteral("เว็บไซต์")},
            {"Button5", Button, QStringLiteral("เฟสบุ๊ค")},
            {"TabItem2", Page, {}},
            {"ImageControl7", Graphic, kFlower},
            {"Button6", Button, QStringLiteral("หัวข้อบันทึก")},
            {"Button7", Button, kAdvice},
            {"TabItem3", Page, {}},
            {"ImageControl1", Graphic, kCards},
            {"Button2", Button, kAdvice},
            {"Button8", Button, QStringLiteral("จับไพ่นางฟ้า")},
            {"Button9", Button, QStringLiteral("จับไพ่อุปสรรค")},
            {"TabItem4", Page, {}},
            {"TabControl2", Tabs, {}},
            {"TabItem5", Page, {}},
            {"ImageControl3", Graphic, QStringLiteral("สมุดบันทึกที่เปิดอยู่ มีภาพวาดรูปนางฟ้า")},
            {"Memo2", TextBox, kOwnText},
            {"TabItem6", Page, {}},
            {"ImageControl4", Graphic, QStringLiteral("กลุ่มคนนั่งล้อมวงกันบนพื้น")},
            {"Memo3", TextBox, kOwnText},
            {"TabItem7", Page, {}},
            {"ImageControl2", Graphic, QStringLiteral("ภาพหมู่ของผู้ใหญ่")},
            {"Memo1", TextBox, kOwnText},
            {"TabItem8", Page, {}},
            {"ImageControl5", Graphic, QStringLiteral("ภาพหมู่ของเยาวชนกลางแจ้ง")},
            {"Memo4", TextBox, kOwnText},
        };
    if (window == QLatin1String("TForm1"))
        return {
            {"HeaderToolBar", ToolBar, {}},
            {"ToolBarLabel", Label, QStringLiteral("คำแนะนำ - หัวข้อบันทึก (Quorlin 2.0)")},
            {"TabControl3", Tabs, {}},
            {"TabItem10", Page, {}},
            {"ImageControl6", Button, kBowl, kRingsBell},
            {"Memo1", TextBox, QStringLiteral("เกี่ยวกับ")},
            {"TabItem11", Page, {}},
            {"ImageControl7", Graphic, kFlower},
            {"Memo3", TextBox, QStringLiteral("กุญแจพื้นฐาน")},
            {"TabItem12", Page, {}},
            {"ImageControl1", Graphic, kCards},
            {"Memo4", TextBox, QStringLiteral("เขียนไม่หยุดปากกา")},
            {"TabItem14", Page, {}},
            {"ImageControl2", Graphic, QStringLiteral("หน้าสมุดบันทึกที่เขียนด้วยลายมือ")},
            {"Memo2", TextBox, QStringLiteral("การทบทวน")},
            {"TabItem13", Page, {}},
            {"ImageControl3", Graphic, kMascot},
            {"Button6", Button, kBack},
            {"Button3", Button, kVideo},
        };
    if (window == QLatin1String("TForm2"))
        return {
            {"HeaderToolBar", ToolBar, {}},
            {"ToolBarLabel", Label, QStringLiteral("คำแนะนำ - ไพ่ชีวิต (Quorlin 2.0)")},
            {"TabControl4", Tabs, {}},
            {"TabItem15", Page, {}},
            {"ImageControl6", Graphic,
             QStringLiteral("หน้าสมุดบันทึกที่มีลายมือ กับภาพวาดหัวใจ นางฟ้า และลูกโลก")},
            {"Memo1", TextBox, kOwnText},
            {"TabItem16", Page, {}},
            {"ImageControl7", Graphic, QStringLiteral("หน้าสมุดบันทึกเขียนด้วยลายมือ มีภาพวาดนางฟ้า")},
            {"Memo3", TextBox, kOwnText},
            {"TabItem17", Page, {}},
            {"ImageControl3", Graphic, kMascot},
            {"Button6", Button, kBack},
            {"Button3", Button, kVideo},
        };
    // The smaller windows list only a few controls, which also asserts they hold no other named
    // widgets apart from Qt's own qt_ children.
    if (window == QLatin1String("TForm3"))
        return {{"toppic1", Label, kOwnText},
                {"Button4", Button, QStringLiteral("จับหัวข้อบันทึก")},
                {"Button1", Button, kBack}};
    if (window == QLatin1String("TForm4"))
        return {{"Button4", Button, QStringLiteral("จับไพ่อุปสรรค")},
                {"Button1", Button, kBack},
                {"AngelTell", Label, kOwnText}};
    if (window == QLatin1String("TForm5"))
        return {{"Button4", Button, QStringLiteral("จับไพ่นางฟ้า")},
                {"Button1", Button, kBack},
                {"AngelTell1", Label, kOwnText}};
    if (window == QLatin1String("TForm6"))
        return {
            {"toppic1", Label, kOwnText}, {"Button4", Button, kAdvice}, {"Button1", Button, kBack}};
    // TForm7, TForm8
    return {
        {"Button4", Button, kAdvice}, {"Button1", Button, kBack}, {"AngelTell1", Label, kOwnText}};
}

// Tab captions in strip order for each tab control. QHash::value returns an empty list for an
// unknown name, so a tab control missing here passes only if its strip has no page tabs.
QStringList expectedTabs(const QString &tabControl)
{
    // Built once on first call and kept for the rest of the run.
    static const QHash<QString, QStringList> tabs{
        {QStringLiteral("TabControl1"),
         {QStringLiteral("หน้าแรก"), QStringLiteral("หัวข้อบันทึก"), QStringLiteral("ไพ่ชีวิต"),
          QStringLiteral("เกี่ยวกับเรา")}},
        {QStringLiteral("TabControl2"),
         {QStringLiteral("โปรแกรม"), QStringLiteral("การเขียนบำบัด"), QStringLiteral("โครงการ"),
          QStringLiteral("ร่วมสนับสนุน")}},
        {QStringLiteral("TabControl3"),
         {QStringLiteral("เกี่ยวกับ"), QStringLiteral("กุญแจพื้นฐาน"), QStringLiteral("ไม่หยุดปากกา"),
          QStringLiteral("การทบทวน"), QStringLiteral("เมนู")}},
        {QStringLiteral("TabControl4"),
         {QStringLiteral("เกี่ยวกับ"), QStringLiteral("การบันทึก"), QStringLiteral("เมนู")}},
    };
    return tabs.value(tabControl);
}

// A QLabel gives its full text. A Memo gives its first line that is not blank, trimmed: lines "",
// "  Hello  " give "Hello". Any other widget gives an empty string.
QString visibleText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *memo = qobject_cast<Memo *>(w))
        for (const QString &line : memo->lines())
            if (!line.trimmed().isEmpty())
                return line.trimmed();
    return {};
}

// Hex without prefix, to follow the "0x" in the failure message: StaticText (0x29) gives "29".
QString roleName(Role role)
{
    return QString::number(int(role), 16);
}

// The focused control, named by its member (a tab strip by its tab control's member).
QString focusName()
{
    // No focus gives a readable "(none)" in a failed comparison instead of a null dereference.
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    // A tab strip is reported as its parent's object name plus ".strip", the form the data rows
    // use ("TabControl2.strip"); this relies on the strip's parent being its tab control.
    if (qobject_cast<TabStrip *>(w))
        return w->parentWidget()->objectName() + QStringLiteral(".strip");
    return w->objectName();
}

} // namespace

// Each test function and each data row runs against a fresh program started in init and dropped in
// cleanup, so no window state carries over between rows.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    // The running program for the current row; owned here and released in cleanup.
    std::unique_ptr<WindowFixture> f;

    // Returns the main window as startRun left it. Any other window is created and shown through
    // the application first. An unknown name returns nullptr.
    Form *open(const QString &window)
    {
        Application &app = *f->app;
        // Stays null when the name matches no branch below.
        Form *form = nullptr;
        if (window == QLatin1String("TTabbedForm"))
            return TabbedForm;
        // Takes the global form pointer by reference so createForm can store the new window in it;
        // form is read only after show has run.
        auto make = [&](auto *&name) {
            app.createForm(name);
            app.show(name);
            form = name;
        };
        if (window == QLatin1String("TForm1"))
            make(Form1);
        else if (window == QLatin1String("TForm2"))
            make(Form2);
        else if (window == QLatin1String("TForm3"))
            make(Form3);
        else if (window == QLatin1String("TForm4"))
            make(Form4);
        else if (window == QLatin1String("TForm5"))
            make(Form5);
        else if (window == QLatin1String("TForm6"))
            make(Form6);
        else if (window == QLatin1String("TForm7"))
            make(Form7);
        else if (window == QLatin1String("TForm8"))
            make(Form8);
        return form;
    }

    // qFatal ends the whole run rather than failing one row, because every caller dereferences the
    // result straight away.
    static QAccessibleInterface *iface(QObject *o)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
        if (!i)
            qFatal("no accessible interface for %s", qPrintable(o->objectName()));
        return i;
    }

    // Both calls are made and the window is then awaited as active, so the key presses that follow
    // reach it. A failed QVERIFY here records the failure and returns from this helper only.
    static void activate(Form *form)
    {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    // Sends the key to whatever holds the focus, as a real key press would. The int argument lets
    // data rows store keys as ints.
    static void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the keyboard focus");
        QTest::keyClick(target, Qt::Key(k), mods);
    }

    // Clicks the centre of the tab on the strip instead of calling setCurrentIndex, so the page
    // change goes through the mouse path and leaves the focus where a click leaves it. Several
    // tests rely on the strip holding the focus afterwards.
    void selectTab(TabControl *tabs, int index)
    {
        TabStrip *strip = tabs->strip();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);
    }

private slots:
    // Runs before every test function and every data row; the main window must exist once the
    // program has started.
    void init()
    {
        f = startRun();
        QVERIFY(TabbedForm);
    }

    // Releases the fixture after each row, so the next row starts from a new run.
    void cleanup() { f.reset(); }

    // The caption is the window's expected accessible name, compared exactly as written here,
    // including the TForm5 row.
    void everyControlHasItsNameAndRole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main") << "TTabbedForm"
                              << "Quorlin";
        QTest::newRow("topic guidance") << "TForm1"
                                        << "คำแนะนำ หัวข้อบันทึก";
        QTest::newRow("card guidance") << "TForm2"
                                       << "คำแนะนำ ไพ่ชีวิต";
        QTest::newRow("topic ritual") << "TForm3"
                                      << "หัวข้อบันทึก";
        QTest::newRow("obstacle ritual") << "TForm4"
                                         << "ไพ่อุปสรรค";
        QTest::newRow("angel ritual") << "TForm5"
                                      << "Form5";
        QTest::newRow("topic result") << "TForm6"
                                      << "หัวข้อบันทึก";
        QTest::newRow("angel result") << "TForm7"
                                      << "ไพ่นางฟ้า";
        QTest::newRow("obstacle result") << "TForm8"
                                         << "ไพ่อุปสรรค";
    }

    // Checks the window's own role and name, then each table entry, then that no named child is
    // left out of the table.
    void everyControlHasItsNameAndRole()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        Form *form = open(window);
        QVERIFY(form);

        QAccessibleInterface *top = iface(form);
        // The top-level form must present itself as a window named by its caption.
        QCOMPARE(top->role(), QAccessible::Window);
        QCOMPARE(top->text(QAccessible::Name), caption);

        const QList<Expected> table = expectedControls(window);
        QStringList listed;
        for (const Expected &e : table) {
            const QString member = QString::fromLatin1(e.member);
            listed << member;
            // Looks the control up by its member name, then confirms the object name matches
            // before querying its accessible interface.
            auto *w = control<QWidget>(form, member);
            QVERIFY2(w, qPrintable(member + QStringLiteral(" is missing")));
            QCOMPARE(w->objectName(), member);
            QAccessibleInterface *i = iface(w);
            // The table's name, or the control's visible text when the table leaves it null.
            const QString name = e.name.isNull() ? visibleText(w) : e.name;
            // QVERIFY2 rather than QCOMPARE, so that the failure message shows both roles in hex.
            QVERIFY2(i->role() == e.role,
                     qPrintable(member + QStringLiteral(": role 0x") + roleName(i->role()) +
                                QStringLiteral(", expected 0x") + roleName(e.role)));
            QCOMPARE(i->text(QAccessible::Name), name);
            // Controls of these roles must be named. For the ones named by their own text, this
            // means a label or memo whose text is all blank fails here.
            if (e.role == QAccessible::StaticText || e.role == QAccessible::EditableText ||
                e.role == QAccessible::Button || e.role == QAccessible::Graphic)
                QVERIFY2(!name.isEmpty(), qPrintable(member + QStringLiteral(" has no name")));
            // Only entries that give a description have it checked; for example, the bell picture
            // must carry kRingsBell.
            if (!e.description.isNull())
                QCOMPARE(i->text(QAccessible::Description), e.description);
            // Text boxes must be read-only and expose their whole plain text through the text
            // interface: characters 0 up to characterCount() must equal toPlainText().
            if (e.role == QAccessible::EditableText) {
                QVERIFY2(i->state().readOnly, qPrintable(member));
                QVERIFY(i->textInterface());
                QCOMPARE(i->textInterface()->text(0, i->textInterface()->characterCount()),
                         qobject_cast<Memo *>(w)->toPlainText());
            }
            // For a tab control, its strip is checked here as part of the control, which is also
            // why strips are skipped in the completeness check below.
            if (auto *tabs = qobject_cast<TabControl *>(w)) {
                // The strip is a list of page tabs named by their captions; a screen reader
                // presses one to change pages.
                QAccessibleInterface *strip = iface(tabs->strip());
                QCOMPARE(strip->role(), QAccessible::PageTabList);
                QStringList captions;
                for (int c = 0; c < strip->childCount(); ++c) {
                    QAccessibleInterface *tab = strip->child(c);
                    // Children that are not page tabs, such as the strip's scroll buttons, neither
                    // add a caption nor need a press action.
                    if (tab->role() != QAccessible::PageTab)
                        continue; // scroll buttons
                    captions << tab->text(QAccessible::Name);
                    QVERIFY(tab->actionInterface() &&
                            tab->actionInterface()->actionNames().contains(
                                QAccessibleActionInterface::pressAction()));
                }
                // Captions must match expectedTabs exactly and in strip order.
                QCOMPARE(captions, expectedTabs(member));
            }
            // Every control expected to be a button, pictures included, must offer the standard
            // press action.
            if (e.role == QAccessible::Button) {
                QVERIFY(i->actionInterface());
                QVERIFY(i->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
            }
        }
        // Nothing declared is left out of the table (a strip is checked with its tab control).
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // Covers the strip itself and its direct children only; a widget nested deeper inside
            // a strip is still checked.
            const bool inStrip =
                qobject_cast<TabStrip *>(w) || qobject_cast<TabStrip *>(w->parentWidget());
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
                !inStrip)
                QVERIFY2(listed.contains(w->objectName()),
                         qPrintable(w->objectName() + QStringLiteral(" is not in the table")));
        }
    }

    // The two windows whose ImageControl6 is listed as a button with the bell description.
    void aPictureThatRingsTheBellIsPressedThroughItsAction_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main home picture") << "TTabbedForm";
        QTest::newRow("topic guidance picture") << "TForm1";
    }

    void aPictureThatRingsTheBellIsPressedThroughItsAction()
    {
        QFETCH(QString, window);
        Form *form = open(window);
        auto *bell = control<BellPlayer>(form, QStringLiteral("MediaPlayer1"));
        QVERIFY(bell);
        // The bell must be idle first, so that Playing afterwards can only come from the press.
        QVERIFY(bell->state() != BellPlayer::State::Playing);
        QAccessibleActionInterface *action =
            iface(control<PictureView>(form, QStringLiteral("ImageControl6")))->actionInterface();
        QVERIFY(action);
        // The press is expected to take effect at once: the state is read straight after, with no
        // waiting.
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bell->state(), BellPlayer::State::Playing);
        // A picture that does nothing on a click offers nothing to press.
        QAccessibleInterface *still =
            iface(control<PictureView>(form, QStringLiteral("ImageControl7")));
        // Passes if the picture has no action interface at all, or has one without a press action.
        QVERIFY(!still->actionInterface() || !still->actionInterface()->actionNames().contains(
                                                 QAccessibleActionInterface::pressAction()));
    }

    // Each row ends on the control it began with, so it checks that Tab goes around a closed cycle
    // within the page. The page index applies to the first tab control findChild returns for the
    // window.
    void tabGoesThroughEachPageInSlotOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page"); // tab of the window's first tab control, -1 for none
        QTest::addColumn<QStringList>("order");
        QTest::newRow("main home")
            << "TTabbedForm" << 0 << QStringList{"Button5", "Button4", "Button1", "Button5"};
        QTest::newRow("main topics")
            << "TTabbedForm" << 1 << QStringList{"Button6", "Button7", "Button6"};
        QTest::newRow("main cards")
            << "TTabbedForm" << 2 << QStringList{"Button8", "Button9", "Button2", "Button8"};
        // On the about page the nested tab control's strip is part of the cycle, followed by the
        // memo of its current page.
        QTest::newRow("main about")
            << "TTabbedForm" << 3 << QStringList{"TabControl2.strip", "Memo2", "TabControl2.strip"};
        QTest::newRow("topic guidance menu")
            << "TForm1" << 4
            << QStringList{"TabControl3.strip", "Button6", "Button3", "TabControl3.strip"};
        QTest::newRow("card guidance menu")
            << "TForm2" << 2
            << QStringList{"TabControl4.strip", "Button6", "Button3", "TabControl4.strip"};
        // The six ritual and result windows share one order: Button4, then Button1, then back.
        for (const char *w : {"TForm3", "TForm4", "TForm5", "TForm6", "TForm7", "TForm8"})
            QTest::newRow(w) << w << -1 << QStringList{"Button4", "Button1", "Button4"};
    }

    // Selects the page, focuses the first listed control, then presses Tab once per remaining
    // name: four names mean three presses.
    void tabGoesThroughEachPageInSlotOrder()
    {
        QFETCH(QString, window);
        QFETCH(int, page);
        QFETCH(QStringList, order);
        Form *form = open(window);
        activate(form);
        // -1 marks windows without a tab control to select.
        if (page >= 0)
            selectTab(form->findChild<TabControl *>(), page);
        // Start from the first control as the window's focus chain gives it.
        QWidget *first = control<QWidget>(form, order.first().section(QLatin1Char('.'), 0, 0));
        // A name like "TabControl3.strip" has been cut to "TabControl3" above; the focus then goes
        // to that control's strip, not to the tab control itself.
        if (auto *tabs = qobject_cast<TabControl *>(first))
            first = tabs->strip();
        // TabFocusReason, so the widget receives focus as it would from a Tab key.
        first->setFocus(Qt::TabFocusReason);
        // The starting focus is recorded as well, so it is part of the comparison.
        QStringList seen{focusName()};
        for (int i = 1; i < order.size(); ++i) {
            key(Qt::Key_Tab);
            seen << focusName();
        }
        QCOMPARE(seen, order);
    }

    // Only the windows without tab controls are expected to open with Button4 focused.
    void aWindowOpensWithTheFocusOnItsFirstButton_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *w : {"TForm3", "TForm4", "TForm5", "TForm6", "TForm7", "TForm8"})
            QTest::newRow(w) << w;
    }

    void aWindowOpensWithTheFocusOnItsFirstButton()
    {
        QFETCH(QString, window);
        Form *form = open(window);
        activate(form);
        QCOMPARE(focusName(), QStringLiteral("Button4"));
    }

    void spaceReturnAndEnterPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // Uses the main window's Button4 and counts its clicked signals as each key is pressed.
    void spaceReturnAndEnterPressTheFocusedButton()
    {
        QFETCH(int, key);
        activate(TabbedForm);
        auto *web = control<QPushButton>(TabbedForm, QStringLiteral("Button4"));
        web->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(web, &QPushButton::clicked);
        AccessibilityTest::key(key);
        QCOMPARE(clicks.size(), 1);
        // The click also reaches the fixture's shell, which records exactly one opening.
        QCOMPARE(f->shell.opened.size(), 1);
        // Keys with modifiers are left to whoever else wants them.
        AccessibilityTest::key(key == Qt::Key_Space ? Qt::Key_Return : key, Qt::ControlModifier);
        QCOMPARE(clicks.size(), 1);
    }

    // One row for each tab control in the program, including the nested one on the main window's
    // last page.
    void leftAndRightMoveAlongEveryTabStrip_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tabControl");
        QTest::newRow("main") << "TTabbedForm"
                              << "TabControl1";
        QTest::newRow("about section") << "TTabbedForm"
                                       << "TabControl2";
        QTest::newRow("topic guidance") << "TForm1"
                                        << "TabControl3";
        QTest::newRow("card guidance") << "TForm2"
                                       << "TabControl4";
    }

    void leftAndRightMoveAlongEveryTabStrip()
    {
        QFETCH(QString, window);
        QFETCH(QString, tabControl);
        Form *form = open(window);
        activate(form);
        // TabControl2 sits on page 3 of TabControl1, so that page is selected first for its strip
        // to be shown and clickable.
        if (tabControl == QLatin1String("TabControl2"))
            selectTab(control<TabControl>(form, QStringLiteral("TabControl1")), 3);
        auto *tabs = control<TabControl>(form, tabControl);
        selectTab(tabs, 0);
        tabs->strip()->setFocus(Qt::TabFocusReason);
        // Index of the last tab, from the number of pages the tab control holds.
        const int last = int(tabs->tabs().size()) - 1;
        QList<int> seen;
        // last + 2 presses each way, one more than the trip needs, to show the strip stops at each
        // end instead of wrapping.
        for (int i = 0; i <= last + 1; ++i) {
            key(Qt::Key_Right);
            seen << tabs->currentIndex();
        }
        for (int i = 0; i <= last + 1; ++i) {
            key(Qt::Key_Left);
            seen << tabs->currentIndex();
        }
        // With 4 tabs (last = 3) the expected list is Right: 1, 2, 3, 3, 3, then Left: 2, 1, 0, 0,
        // 0.
        QList<int> expected; // on to the last tab and stop there, then back to the first
        for (int i = 1; i <= last + 2; ++i)
            expected << std::min(i, last);
        for (int i = last - 1; i >= -2; --i)
            expected << std::max(i, 0);
        QCOMPARE(seen, expected);
        // Arrow keys only move the page; the focus stays on the strip throughout.
        QCOMPARE(QApplication::focusWidget(), tabs->strip());
    }

    void aClickOnAHeaderGivesItsStripTheArrowKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tabControl");
        // The focused control is placed on the page the tab control shows, away from the strip, so
        // the click has to take the focus from it.
        QTest::addColumn<QString>("focused"); // before the click; empty: as the clicks left it
        QTest::newRow("main") << "TTabbedForm"
                              << "TabControl1"
                              << "Button6";
        // The main strip keeps the focus from the press that opened the about section.
        QTest::newRow("about section") << "TTabbedForm"
                                       << "TabControl2" << QString();
        QTest::newRow("topic guidance") << "TForm1"
                                        << "TabControl3"
                                        << "Memo3";
        QTest::newRow("card guidance") << "TForm2"
                                       << "TabControl4"
                                       << "Memo3";
    }

    // Sets up the page to click, moves the focus away unless the row says not to, clicks tab 1,
    // then checks that Left moves the clicked strip alone.
    void aClickOnAHeaderGivesItsStripTheArrowKeys()
    {
        // As a person does it: a click on the second header, then Left to whatever has the
        // focus. It must move the strip that was clicked, and that strip alone.
        QFETCH(QString, window);
        QFETCH(QString, tabControl);
        QFETCH(QString, focused);
        Form *form = open(window);
        activate(form);
        // The window's outermost tab control: only direct children of the form are searched.
        auto *main = form->findChild<TabControl *>(QString(), Qt::FindDirectChildrenOnly);
        if (tabControl == QLatin1String("TabControl2"))
            selectTab(main, 3);
        auto *tabs = control<TabControl>(form, tabControl);
        // Tab 1 is made current beforehand, so the click lands on the tab already shown; the strip
        // must take the focus without any page change.
        tabs->setCurrentIndex(1);
        // An empty name keeps the focus where selecting page 3 of the main strip left it.
        if (!focused.isEmpty()) {
            control<QWidget>(form, focused)->setFocus(Qt::OtherFocusReason);
            QCOMPARE(focusName(), focused);
        }
        selectTab(tabs, 1);
        QCOMPARE(QApplication::focusWidget(), tabs->strip());
        key(Qt::Key_Left);
        QCOMPARE(tabs->currentIndex(), 0);
        // The outer tab control must stay where it was; for the about section that is page 3.
        if (main != tabs)
            QCOMPARE(main->currentIndex(), tabControl == QLatin1String("TabControl2") ? 3 : 0);
    }

    void pageKeysMoveTheWindowsPagesAndStopAtTheEnds_data()
    {
        QTest::addColumn<QString>("window");
        // A strip is named as focusName() reports it, so the value can be compared straight after
        // focusing.
        QTest::addColumn<QString>("focused"); // a control, or "<tab control>.strip"
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("moved"); // the tab control that moves
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("focusAfter");
        // Modifiers are stored as ints in the data table and converted back when the key is sent.
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Tab from a home button")
            << "TTabbedForm"
            << "Button5" << int(Qt::Key_Tab) << ctrl << "TabControl1" << 0 << 1 << "Button6";
        QTest::newRow("Ctrl+PageDown from a topic button")
            << "TTabbedForm"
            << "Button7" << int(Qt::Key_PageDown) << ctrl << "TabControl1" << 1 << 2 << "Button8";
        // Ctrl+Shift+Tab is sent the way Qt reports it, as Backtab with Shift held.
        QTest::newRow("Ctrl+Shift+Tab from a card button")
            << "TTabbedForm"
            << "Button9" << int(Qt::Key_Backtab) << ctrlShift << "TabControl1" << 2 << 1
            << "Button6";
        QTest::newRow("Ctrl+PageUp from the main strip")
            << "TTabbedForm"
            << "TabControl1.strip" << int(Qt::Key_PageUp) << ctrl << "TabControl1" << 1 << 0
            << "TabControl1.strip";
        // Rows with equal from and to check that the page keys stop at the ends instead of
        // wrapping.
        QTest::newRow("Ctrl+PageUp stops at the first page")
            << "TTabbedForm"
            << "Button5" << int(Qt::Key_PageUp) << ctrl << "TabControl1" << 0 << 0 << "Button5";
        QTest::newRow("Ctrl+Tab in a reading page moves the about section")
            << "TTabbedForm"
            << "Memo2" << int(Qt::Key_Tab) << ctrl << "TabControl2" << 0 << 1 << "Memo3";
        QTest::newRow("the about section stops at its last page")
            << "TTabbedForm"
            << "Memo4" << int(Qt::Key_PageDown) << ctrl << "TabControl2" << 3 << 3 << "Memo4";
        // The about strip's own focus leaves the page keys to the main strip, which is how
        // the keyboard leaves the about section.
        QTest::newRow("Ctrl+Shift+Tab from the about strip moves the main strip")
            << "TTabbedForm"
            << "TabControl2.strip" << int(Qt::Key_Backtab) << ctrlShift << "TabControl1" << 3 << 2
            << "Button8";
        QTest::newRow("the main strip stops at its last page")
            << "TTabbedForm"
            << "TabControl2.strip" << int(Qt::Key_Tab) << ctrl << "TabControl1" << 3 << 3
            << "TabControl2.strip";
        QTest::newRow("topic guidance, from its strip")
            << "TForm1"
            << "TabControl3.strip" << int(Qt::Key_PageDown) << ctrl << "TabControl3" << 0 << 1
            << "TabControl3.strip";
        QTest::newRow("topic guidance, from a reading page to the menu")
            << "TForm1"
            << "Memo2" << int(Qt::Key_Tab) << ctrl << "TabControl3" << 3 << 4 << "Button6";
        QTest::newRow("card guidance, back from the menu")
            << "TForm2"
            << "Button3" << int(Qt::Key_Backtab) << ctrlShift << "TabControl4" << 2 << 1
            << "Memo3";
        QTest::newRow("card guidance stops at its last page")
            << "TForm2"
            << "Button6" << int(Qt::Key_Tab) << ctrl << "TabControl4" << 2 << 2 << "Button6";
    }

    // Sets the starting pages directly, focuses the given control, sends one key, then checks the
    // moved page, where the focus lands, and that no other tab control moved.
    void pageKeysMoveTheWindowsPagesAndStopAtTheEnds()
    {
        QFETCH(QString, window);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, moved);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, focusAfter);
        Form *form = open(window);
        activate(form);
        auto *main = form->findChild<TabControl *>(QString(), Qt::FindDirectChildrenOnly);
        auto *tabs = control<TabControl>(form, moved);
        auto *about = control<TabControl>(form, QStringLiteral("TabControl2"));
        // The about section can only be used with the main tab control showing page 3.
        if (moved == QLatin1String("TabControl2"))
            main->setCurrentIndex(3);
        tabs->setCurrentIndex(from);
        // -1 when the window has no TabControl2; the later check is then skipped.
        const int aboutBefore = about ? about->currentIndex() : -1;
        // The ".strip" suffix is cut off here and the focus goes to that tab control's strip.
        QWidget *start = control<QWidget>(form, focused.section(QLatin1Char('.'), 0, 0));
        if (auto *strip = qobject_cast<TabControl *>(start))
            start = strip->strip();
        start->setFocus(Qt::OtherFocusReason);
        // Confirms the starting focus before the key press, so a failure after it is the key's
        // doing.
        QCOMPARE(focusName(), focused);
        const int mainBefore = main->currentIndex();

        AccessibilityTest::key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs->currentIndex(), to);
        // The page now current must actually be shown.
        QVERIFY(tabs->tabs().at(to)->isVisible());
        // After the move the focus goes to the new page's first control, or stays on the strip
        // when it started there.
        QCOMPARE(focusName(), focusAfter);
        // Only the one strip moves.
        if (tabs != main)
            QCOMPARE(main->currentIndex(), mainBefore);
        if (about && tabs != about)
            QCOMPARE(about->currentIndex(), aboutBefore);
    }

    // Page keys without Ctrl, or with Alt added, must not change the page.
    void otherKeysWithTabOrThePageKeysMoveNoPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
        QTest::newRow("Shift+PageDown") << int(Qt::Key_PageDown) << int(Qt::ShiftModifier);
        QTest::newRow("Alt+PageDown") << int(Qt::Key_PageDown) << int(Qt::AltModifier);
        QTest::newRow("Ctrl+Alt+Tab")
            << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::AltModifier);
    }

    // Starts on page 1 with Button6 focused; after the key the main tab control must still be on
    // page 1.
    void otherKeysWithTabOrThePageKeysMoveNoPage()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        activate(TabbedForm);
        auto *main = control<TabControl>(TabbedForm, QStringLiteral("TabControl1"));
        main->setCurrentIndex(1);
        control<QWidget>(TabbedForm, QStringLiteral("Button6"))->setFocus(Qt::OtherFocusReason);
        AccessibilityTest::key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(main->currentIndex(), 1);
    }

    // Needs no click: the main window's initial focus on Button5 is the starting point of the
    // whole sequence.
    void aWholeAngelDrawWithTheKeyboardAlone()
    {
        // From the main window as it opens, with no click anywhere: to the card page, draw,
        // and back from the result to the main window.
        activate(TabbedForm);
        QCOMPARE(focusName(), QStringLiteral("Button5"));
        // Ctrl+Tab moves from page 0 to 1, then Ctrl+PageDown from 1 to 2; the focus follows to
        // that page's first button.
        key(Qt::Key_Tab, Qt::ControlModifier);
        key(Qt::Key_PageDown, Qt::ControlModifier);
        auto *main = control<TabControl>(TabbedForm, QStringLiteral("TabControl1"));
        QCOMPARE(main->currentIndex(), 2);
        QCOMPARE(focusName(), QStringLiteral("Button8"));
        // Space on Button8 opens Form5, which must be activated before the next key so it receives
        // the press.
        key(Qt::Key_Space);
        QVERIFY(Form5 && Form5->isVisible());
        activate(Form5);
        // The first Space advances AngelRitualStage to 1; the second opens Form7 and hides Form5.
        key(Qt::Key_Space);
        QCOMPARE(AngelRitualStage, 1);
        key(Qt::Key_Space);
        QVERIFY(Form7 && Form7->isVisible());
        QVERIFY(!Form5->isVisible());
        const QString card = control<TextLabel>(Form7, QStringLiteral("AngelTell1"))->text();
        // The drawn card's text is wrapped in curly double quotes, U+201C and U+201D.
        QVERIFY2(card.startsWith(QChar(0x201C)) && card.endsWith(QChar(0x201D)), qPrintable(card));
        activate(Form7);
        // Form7 opens with Button4 focused, so one Tab reaches Button1, its Back button.
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Button1"));
        key(Qt::Key_Return); // Back
        QVERIFY(!Form7->isVisible());
        // Going back makes the main window active again, still on the card page.
        QCOMPARE(f->app->activeForm(), TabbedForm);
        QCOMPARE(main->currentIndex(), 2);
    }

    void aWholeTopicDrawFromTheKeyboardAnnouncesTheTopic()
    {
        activate(TabbedForm);
        selectTab(control<TabControl>(TabbedForm, QStringLiteral("TabControl1")), 1);
        // selectTab leaves the focus on the strip, so a single Tab reaches the page's first
        // button.
        key(Qt::Key_Tab); // from the strip the press left focused, to the first button
        QCOMPARE(focusName(), QStringLiteral("Button6"));
        key(Qt::Key_Return);
        QVERIFY(Form3);
        activate(Form3);
        QCOMPARE(focusName(), QStringLiteral("Button4"));
        key(Qt::Key_Space);
        // The first press advances TopicRitualStage to 1 and keeps the focus on Button4, so the
        // second press reaches the same button.
        QCOMPARE(TopicRitualStage, 1);
        QCOMPARE(focusName(), QStringLiteral("Button4"));
        key(Qt::Key_Return);
        QVERIFY(Form6);
        QVERIFY(Form6->isVisible());
        const QString topic = control<TextLabel>(Form6, QStringLiteral("toppic1"))->text();
        // The topic starts with a straight double quote and holds more than just its two quote
        // characters.
        QVERIFY(topic.startsWith(QLatin1Char('"')) && topic.size() > 2);
        QAccessibleInterface *result = iface(Form6);
        QCOMPARE(result->text(QAccessible::Name), QStringLiteral("หัวข้อบันทึก"));
        // The result window's accessible description is the topic text itself, which a screen
        // reader announces.
        QCOMPARE(result->text(QAccessible::Description), topic);
        // The announcement leaves the keyboard order as it was.
        activate(Form6);
        QCOMPARE(focusName(), QStringLiteral("Button4"));
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Button1"));
        key(Qt::Key_Space); // Back
        QVERIFY(!Form6->isVisible());
    }

    void aCardResultAnnouncesTheDrawnCard_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("angel") << "TForm7";
        QTest::newRow("obstacle") << "TForm8";
    }

    // The card label's text must already have replaced the layout text before the window's
    // description is compared with it.
    void aCardResultAnnouncesTheDrawnCard()
    {
        QFETCH(QString, window);
        Form *form = open(window);
        const QString card = control<TextLabel>(form, QStringLiteral("AngelTell1"))->text();
        // The layout text checked here must no longer be in the label.
        QVERIFY(!card.contains(QStringLiteral("เปิดออกแล้ว"))); // the layout text was replaced
        QCOMPARE(iface(form)->text(QAccessible::Description), card);
    }
};

// Builds the test executable's main function around this class; the moc include below provides the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
