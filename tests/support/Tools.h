#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lumetra::test {

// Runs a command-line tool and returns its standard output; a tool that is missing, hangs or
// fails fails the test, rather than handing back an empty text that later asserts misread.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    const bool finished = p.waitForFinished(60000);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF at `path` as pdftotext gives it, with `options` before the file name.
inline QString pdfText(const QString& path, const QStringList& options = {}) {
    return runTool("pdftotext", options + QStringList{path, "-"});
}

}  // namespace lumetra::test
