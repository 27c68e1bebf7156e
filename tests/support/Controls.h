#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

namespace trellick::test {

// The control named `name` inside `in`. A missing control stops the test
// program with its name, instead of a null dereference somewhere later.
template<typename T = QWidget>
T *control(const QObject *in, const QString &name)
{
    T *found = in->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace trellick::test
