// SPDX-License-Identifier: GPL-3.0-or-later
// The about section of the main window: four reading pages with their pictures and text
// boxes, and its strip of equal headers along the window's bottom edge.
#include "app/builtintexts.h"
#include "app/formreader.h"
#include "buildconfig.h"
#include "forms/TabbedTemplate.h"
#include "platform/look.h"
#include "probes.h"
#include "support/windowfixture.h"
#include "ui/controls.h"
#include "ui/pictureview.h"
#include "ui/tabcontrol.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace quorlin;
using namespace quorlin::test;

// Each test starts a fresh run; the platform look is applied once for the whole test case.
class AboutSectionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    // The main window's members.
    template <typename T> static T *get(const QString &name) { return member<T>(TabbedForm, name); }

    // Shows the about tab on one of its pages.
    Memo *showPageOf(const QString &memo)
    {
        // Index 3 is the about tab of the main tab control.
        get<TabControl>(QStringLiteral("TabControl1"))->setCurrentIndex(3);
        auto *box = get<Memo>(memo);
        // Each memo sits directly on its page's TabItem, so its parent widget is the tab to
        // activate.
        get<TabControl>(QStringLiteral("TabControl2"))
            ->setActiveTab(qobject_cast<TabItem *>(box->parentWidget()));
        // Lets the page show, and its memo take its text, before the caller reads the memo.
        QCoreApplication::processEvents();
        return box;
    }

private slots:
    void initTestCase() { applyPlatformLook(); }

    void init()
    {
        f = startRun();
        QVERIFY(TabbedForm);
    }

    void cleanup() { f.reset(); }

    void pagesHoldTheirPicturesAndTexts_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("pictureAt");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QRect>("memoAt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineCount");
        // The pictures are 700×600 views set at negative offsets, so they overhang the 388×409
        // page. lineCount is the number of lines in the named text file.
        QTest::newRow("program") << "TabItem5"
                                 << "โปรแกรม"
                                 << "ImageControl3" << QRect(-148, -113, 700, 600)
                                 << QSize(720, 480) << "Memo2" << QRect(20, 170, 348, 202)
                                 << "text/about_program.txt" << 14;
        QTest::newRow("therapeutic writing")
            << "TabItem6"
            << "การเขียนบำบัด"
            << "ImageControl4" << QRect(-32, -112, 700, 600) << QSize(720, 477) << "Memo3"
            << QRect(28, 170, 348, 202) << "text/about_writing.txt" << 3;
        QTest::newRow("project") << "TabItem7"
                                 << "โครงการ"
                                 << "ImageControl2" << QRect(-148, -73, 700, 600) << QSize(926, 617)
                                 << "Memo1" << QRect(28, 10, 333, 191) << "text/about_project.txt"
                                 << 7;
        QTest::newRow("support") << "TabItem8"
                                 << "ร่วมสนับสนุน"
                                 << "ImageControl5" << QRect(-112, -88, 700, 600) << QSize(640, 480)
                                 << "Memo4" << QRect(20, 32, 348, 249) << "text/about_support.txt"
                                 << 7;
    }

    void pagesHoldTheirPicturesAndTexts()
    {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        QFETCH(QRect, pictureAt);
        QFETCH(QSize, pictureSize);
        QFETCH(QString, memo);
        QFETCH(QRect, memoAt);
        QFETCH(QString, text);
        QFETCH(int, lineCount);
        auto *item = get<TabItem>(page);
        QCOMPARE(item->caption, caption);
        // Every page fills the control's page area from its origin.
        QCOMPARE(item->geometry(), QRect(0, 0, 388, 409));
        auto *view = get<PictureView>(picture);
        auto *box = get<Memo>(memo);
        QCOMPARE(view->parentWidget(), item);
        QCOMPARE(box->parentWidget(), item);
        // The picture first, so that it lies behind the text box.
        QVERIFY(item->children().indexOf(view) < item->children().indexOf(box));
        // The view's place may be negative; only the size and offset of its drawn picture are
        // checked elsewhere.
        QCOMPARE(view->geometry(), pictureAt);
        QCOMPARE(view->picture().size(), pictureSize);
        QCOMPARE(box->geometry(), memoAt);
        // Every line as written: leading blanks, empty lines and lines of blanks kept.
        const QStringList lines = box->lines();
        QCOMPARE(lines.size(), lineCount);
        // lines() reads from the memo's line list, which is filled before the page is shown;
        // builtInLines reads the same file from the built-in texts.
        QCOMPARE(lines, builtInLines(text));
        // The box takes its text when its page is first shown.
        QCOMPARE(showPageOf(memo), box);
        // Only after the first show does the displayed document hold the lines, joined by
        // newlines.
        QCOMPARE(box->toPlainText(), lines.join(QLatin1Char('\n')));
    }

    void theTextsKeepTheirBlanks()
    {
        const QStringList program = get<Memo>(QStringLiteral("Memo2"))->lines();
        // Three leading blanks are kept.
        QCOMPARE(program.first(), QStringLiteral("   เกี่ยวกับ โปรแกรม Quorlin รุ่น 2.0"));
        const QStringList project = get<Memo>(QStringLiteral("Memo1"))->lines();
        // The project text opens and closes on a line of three blanks; both are kept rather than
        // trimmed.
        QCOMPARE(project.first(), QStringLiteral("   "));
        QCOMPARE(project.last(), QStringLiteral("   "));
        // Shown as laid out: the first line of the program page starts three blanks in.
        Memo *box = showPageOf(QStringLiteral("Memo2"));
        // Laid-out proof, not only stored text: the x position of the cursor at character 3 is
        // greater than at 0, so the blanks take up width.
        const QTextLayout *first = box->document()->firstBlock().layout();
        QVERIFY(first->lineCount() >= 1);
        QVERIFY(first->lineAt(0).cursorToX(3) > first->lineAt(0).cursorToX(0));
    }

    void theSupportPageShowsTheAddressesTheProgramWasBuiltWith_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("before");
        QTest::newRow("donation e-mail")
            << "QUORLIN_DONATION_EMAIL" << QStringLiteral(QUORLIN_DONATION_EMAIL) << 2
            << QStringLiteral("อีเมล ");
        QTest::newRow("donation telephone")
            << "QUORLIN_DONATION_PHONE" << QStringLiteral(QUORLIN_DONATION_PHONE) << 2
            << QStringLiteral("โทร. ");
        // The same settings the home tab's buttons open.
        QTest::newRow("web site") << "QUORLIN_WEBSITE_URL" << QStringLiteral(QUORLIN_WEBSITE_URL)
                                  << 5 << QStringLiteral("เว็บไซต์ ");
        QTest::newRow("facebook") << "QUORLIN_FACEBOOK_URL" << QStringLiteral(QUORLIN_FACEBOOK_URL)
                                  << 6 << QStringLiteral("เฟซบุ๊ก ");
    }

    void theSupportPageShowsTheAddressesTheProgramWasBuiltWith()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(int, line);
        QFETCH(QString, before);
        // Reading lines after the page is shown checks the text with its placeholders filled in.
        const QStringList shown = showPageOf(QStringLiteral("Memo4"))->lines();
        QCOMPARE(shown.size(), 7);
        // On failure the message prints the whole line.
        QVERIFY2(shown.at(line).contains(before + value), qPrintable(shown.at(line)));
        // A brace placeholder left over would mean one setting was not filled in.
        QVERIFY2(!shown.join(QLatin1Char('\n')).contains(QLatin1String("{QUORLIN_")),
                 "a placeholder is left in the text");

        // The page names the setting, never a copy of its value, so that changing the setting
        // changes the page.
        QFile resource(QStringLiteral(":/text/about_support.txt"));
        // The raw resource, before any setting is filled in.
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QString stored = QString::fromUtf8(resource.readAll());
        QVERIFY(stored.contains(QLatin1Char('{') + setting + QLatin1Char('}')));
        QVERIFY2(!stored.contains(value), qPrintable(stored));
    }

    void textBoxesWrapAndCanBeReadButNotChanged_data()
    {
        QTest::addColumn<QString>("memo");
        // All four memos on the about pages.
        QTest::newRow("program") << "Memo2";
        QTest::newRow("therapeutic writing") << "Memo3";
        QTest::newRow("project") << "Memo1";
        QTest::newRow("support") << "Memo4";
    }

    void textBoxesWrapAndCanBeReadButNotChanged()
    {
        QFETCH(QString, memo);
        Memo *box = showPageOf(memo);
        const QStringList before = box->lines();
        // Read-only, with input methods off, so composed text cannot get in either.
        QVERIFY(box->isReadOnly());
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
        // No horizontal bar: long lines wrap instead of scrolling.
        QVERIFY(!box->horizontalScrollBar()->isVisible());

        // Long lines wrap inside the box.
        int wrapped = 0;
        // Counts paragraphs whose layout takes more than one line; at least one must.
        for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next())
            wrapped += b.layout()->lineCount() > 1 ? 1 : 0;
        QVERIFY2(wrapped > 0, "no line wraps");

        // Typing, deleting, cutting and pasting change nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("ข้อความอื่น"));
        // The clipboard holds other text, so a paste would change the box if it were allowed.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc "));
        // A key event that carries text but no key code, the way composed text arrives.
        QKeyEvent thai(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ท"));
        QCoreApplication::sendEvent(box, &thai);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        // Select all, cut, then paste: each would change the text in an editable box.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->lines(), before);

        // ...but the text can be selected, by keyboard and by mouse.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // selectedText turns each newline into one U+2029 separator, so its length matches the
        // plain text's.
        QCOMPARE(box->textCursor().selectedText().size(), box->toPlainText().size());
        box->moveCursor(QTextCursor::Start);
        QVERIFY(!box->textCursor().hasSelection());
        QTextBlock words = box->document()->firstBlock();
        // Skips blank and blank-only paragraphs, such as the project page's opening line of three
        // blanks.
        while (words.text().trimmed().isEmpty())
            words = words.next();
        QTextCursor inWord(words);
        // length() counts the paragraph separator, so length − 2 is the last character. Position 5
        // lies past a three-blank indent, in the first word.
        inWord.setPosition(words.position() + std::min(5, words.length() - 2)); // past the indent
        // A double click at the cursor's place must select a word.
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->cursorRect(inWord).center());
        QVERIFY(box->textCursor().hasSelection());
    }

    void theStripRunsAlongTheBottomInFourEqualHeaders()
    {
        auto *about = get<TabControl>(QStringLiteral("TabControl2"));
        // The last header declares 95 units, but the dividers below show the strip split evenly.
        QCOMPARE(get<TabItem>(QStringLiteral("TabItem8"))->declaredWidth, 95.0);
        showPageOf(QStringLiteral("Memo2"));
        const QImage image = rendered(TabbedForm);
        const QColor border = platformLook().tabPageBorder;
        TabStrip *strip = about->strip();
        // The 49-high strip sits flush with the 555-high window's bottom edge, at y 506.
        QCOMPARE(strip->mapTo(TabbedForm, QPoint(0, 0)).y(), 555 - 49);
        // Dividers every 97 units, whatever width the last header declares.
        const int mid = 555 - 25;
        // 388 / 4 = 97: dividers at 0, 97, 194 and 291, and the right edge at 387, all exactly in
        // the border colour.
        for (int x : {0, 97, 194, 291, 387})
            QUORLIN_PROBE(image, x, mid, border, 0);
        // One unit to either side of each divider is not border, so every divider is one unit
        // wide.
        for (int x : {96, 98, 193, 195, 290, 292, 386})
            QVERIFY2(!near(at(image, x, mid), border, 8), qPrintable(QString::number(x)));
        // The selected header reaches the window's bottom edge; the others stop 2 short.
        QUORLIN_PROBE(image, 40, 554, border, 0);
        // x 40 lies in the selected header. Its border is on row 554 and its fill on row 553,
        // while the neighbour at x 140 has its border two rows higher, at 552.
        QUORLIN_PROBE(image, 40, 553, platformLook().tabSelected, 0);
        QUORLIN_PROBE(image, 140, 552, border, 0);
        QVERIFY(!near(at(image, 140, 553), border, 8));
    }
};

QTEST_MAIN(AboutSectionTest)
#include "tst_aboutsection.moc"
