// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/TabbedTemplate.h"

#include "app/application.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "platform/services.h"
#include "platform/shell.h"

#include "buildconfig.h"

namespace quorlin {

TTabbedForm *TabbedForm = nullptr;

TTabbedForm::TTabbedForm() : Form(QStringLiteral("TTabbedForm")) {}

void TTabbedForm::FormCreate(QObject *)
{
    // Each tab control keeps its own active tab, so both are set: TabItem1 opens in TabControl1
    // and TabItem5 in TabControl2.
    TabControl1->setActiveTab(TabItem1);
    TabControl2->setActiveTab(TabItem5);
}

void TTabbedForm::ImageControl6Click(QObject *)
{
    // Without loaded media the click does nothing.
    if (MediaPlayer1->hasMedia())
        MediaPlayer1->play();
}

void TTabbedForm::Button1Click(QObject *) { Application::instance().close(this); }

void TTabbedForm::stopAndRewindBell()
{
    MediaPlayer1->stop();
    // Rewound after stopping, so that the next click on the image plays the bell from its
    // beginning.
    MediaPlayer1->setCurrentTime(0);
}

// The window's global is taken by reference so that createForm can store the new window in it
// before show reads it.
template <typename T> void TTabbedForm::openWindow(T *&name)
{
    stopAndRewindBell();
    Application::instance().createForm(name);
    Application::instance().show(name);
}

void TTabbedForm::Button5Click(QObject *)
{
    stopAndRewindBell();
    services().shell->openUrl(QStringLiteral(QUORLIN_FACEBOOK_URL));
}

void TTabbedForm::Button4Click(QObject *)
{
    stopAndRewindBell();
    services().shell->openUrl(QStringLiteral(QUORLIN_WEBSITE_URL));
}

// Buttons and windows do not pair by number: Button6 opens Form3, Button7 Form1, Button8 Form5,
// Button9 Form4 and Button2 Form2.
void TTabbedForm::Button6Click(QObject *) { openWindow(Form3); }

void TTabbedForm::Button7Click(QObject *) { openWindow(Form1); }

void TTabbedForm::Button8Click(QObject *) { openWindow(Form5); }

void TTabbedForm::Button9Click(QObject *) { openWindow(Form4); }

void TTabbedForm::Button2Click(QObject *) { openWindow(Form2); }

} // namespace quorlin
