#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <QWidget>
#include <stdexcept>

namespace lumetra::test {

// Thrown for a missing control: gtest reports it as this test's failure and ends the test, where
// a null pointer would take the whole test binary down.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The child of `parent` named `name`; a missing one (or one of another type) fails the test.
template <typename T = QWidget>
T* control(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        throw MissingControl("no control " + name.toStdString() + " of type " +
                             T::staticMetaObject.className());
    return found;
}

// Clicks the button named `name`, failing the test when it is missing.
inline void click(const QObject* parent, const QString& name) {
    control<QAbstractButton>(parent, name)->click();
}

}  // namespace lumetra::test
