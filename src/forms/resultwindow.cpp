// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/resultwindow.h"

#include "forms/Unit2.h"

namespace quorlin {

ResultWindow::ResultWindow(QString className, std::function<QString()> draw,
                           std::function<Form *()> createGuidance)
    : Form(std::move(className)), m_draw(std::move(draw)), m_createGuidance(std::move(createGuidance))
{
}

// Both card windows lead on to Form2: createdWindow<Form2> creates it under its global name and
// returns it.
CardResultWindow::CardResultWindow(QString className, std::function<QString()> draw)
    : ResultWindow(std::move(className), std::move(draw), createdWindow<Form2>)
{
}

void ResultWindow::FormCreate(QObject *)
{
    if (m_bell->hasMedia()) {
        // Rewound first so the bell sounds from its start on every opening, even after FormClose
        // left it sounding on.
        m_bell->setCurrentTime(0);
        m_bell->play();
    }
    const QString drawn = m_draw();
    m_label->setText(drawn);
    // The Copy text goes through copiedText, which a subclass may override to carry other than
    // what the label shows.
    setCopyText(copiedText(drawn));
}

void ResultWindow::Button1Click(QObject *)
{
    m_bell->stop();
    Application::instance().close(this);
}

void ResultWindow::Button4Click(QObject *)
{
    Form *guidance = m_createGuidance();
    m_bell->stop();
    Application::instance().show(guidance);
    Application::instance().close(this);
}

void ResultWindow::FormClose(QObject *, CloseAction &) { m_label->setText(closedText()); }

} // namespace quorlin
