#pragma once
// The files in tests/data/, named by their path below it ("dayfiles/08071500.suo").
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace lumetra::test {

inline std::string fixturePath(const std::string& name) {
    return std::string(LUMETRA_TEST_DATA) + "/" + name;
}

// The fixture's bytes; a missing one fails the test, rather than handing back an empty text
// that later asserts misread.
inline std::string fixtureBytes(const std::string& name) {
    QFile f(QString::fromStdString(fixturePath(name)));
    const bool opened = f.open(QIODevice::ReadOnly);
    EXPECT_TRUE(opened) << "no fixture " << name;
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace lumetra::test
