// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace quorlin::test {

// A window's declared member by name, as a test reaches it; null when the window has none of
// that name and type.
template <typename T> T *control(const QObject *form, const QString &name)
{
    return form ? form->findChild<T *>(name) : nullptr;
}

// The same, for a member the test cannot go on without: the run stops, naming it, when the
// window has none of that name and type.
template <typename T> T *member(const QObject *form, const QString &name)
{
    T *found = control<T>(form, name);
    if (!found)
        qFatal("no member %s", qPrintable(name));
    return found;
}

} // namespace quorlin::test
