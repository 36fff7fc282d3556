/*
 * Tests the preview window's send-mail path with a script named xdg-email placed first on PATH,
 * which writes each argument it receives on its own line to args.txt beside itself. The fixture
 * rewrites PATH in its constructor and restores it in its destructor, so the script is only found
 * while a test runs. Most tests press send, wait on the MailHandOff that the window exposes
 * through lastMailHandOff until it emits finished, and then compare the recorded arguments, the
 * written RTF report and any message or error shown. Cases cover a normal hand-off, the month
 * taken from the context, an empty or malformed recipient, a missing data directory, failing or
 * absent helpers and one that keeps running.
 */
#include <QFile>
#include <QSignalSpy>

#include "PreviewFixture.h"
#include "reporting/ReportFiles.h"
#include "reporting/SendMail.h"

namespace lumetra {
namespace {

using test::demoReportInput;

// A fake xdg-email first on PATH that records its arguments, one a line.
class SendMailTest : public test::PreviewFixture {
protected:
    // oldPath_ is read in the initializer, before qputenv overwrites PATH, so the destructor can
    // put back the exact earlier value.
    SendMailTest() : oldPath_(qgetenv("PATH")) {
        bin.mkdir("bin");
        // Prepending the bin directory makes the shell find the script before any other xdg-email.
        // The old PATH stays after the colon, so other commands still resolve.
        qputenv("PATH", QByteArray::fromStdString(bin.file("bin")) + ":" + oldPath_);
        ctx.settings.mail = "pv@example.org";
    }
    ~SendMailTest() override { qputenv("PATH", oldPath_); }

    void fakeXdgEmail(const std::string& tail = "exit 0") {
        const std::string script = bin.file("bin/xdg-email");
        bin.write("bin/xdg-email",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${0%/*}/args.txt\"\n" +
                      tail + "\n");
        // Read and execute for the owner only; without the execute bit the script could not be
        // started.
        QFile::setPermissions(fromCp1252(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // PATH then holds only the bin directory. Where no script was written there, the lookup for
    // xdg-email fails.
    void onlyEmptyPath() { qputenv("PATH", QByteArray::fromStdString(bin.file("bin"))); }
    QStringList recordedArgs() const {
        // SkipEmptyParts drops the empty piece after the final newline; an argument that is itself
        // empty would vanish too.
        return QString::fromStdString(bin.read("bin/args.txt")).split(u'\n', Qt::SkipEmptyParts);
    }
    // Waits until the hand-off started by "Versenden" is over.
    bool waitForMail() {
        MailHandOff* handOff = window->lastMailHandOff();
        // Without a hand-off, send never started one, so there is nothing to wait for.
        if (!handOff) return false;
        QSignalSpy finished(handOff, &MailHandOff::finished);
        // wait returns false if finished is not emitted within ten seconds.
        return finished.wait(10000);
    }

    test::TempDir bin;

private:
    QByteArray oldPath_;
};

TEST_F(SendMailTest, HandsRecipientSubjectAndAttachmentToXdgEmail) {
    fakeXdgEmail();
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::sendClick);
    EXPECT_FALSE(window->isEnabled());  // until xdg-email is through
    ASSERT_TRUE(waitForMail());
    EXPECT_TRUE(window->isEnabled());

    // The report is written into the data directory under a name built from month and year, and
    // its path goes to --attach.
    const QString attachment = fromCp1252(data.file("Statistik_Juli_2008.RTF"));
    // Order matters: --utf8 first, then subject and attachment, and the recipient last.
    EXPECT_EQ(recordedArgs(), (QStringList{"--utf8", "--subject", "PV - Statistik: Juli 2008", "--attach",
                                           attachment, "pv@example.org"}));
    // The written file holds the same lines the preview shows.
    EXPECT_EQ(loadReportFile(data.file("Statistik_Juli_2008.RTF")), window->document().lines);
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());

    // Sending the same month again replaces the file.
    ui::Dialogs::setNextFileName(fromCp1252(data.file("kurz.PVS")));
    data.write("kurz.PVS", "nur eine Zeile\r\n");
    run(&PrintPreviewWindow::openClick);
    run(&PrintPreviewWindow::sendClick);
    ASSERT_TRUE(waitForMail());
    // The second send overwrote the existing file instead of adding another one.
    EXPECT_EQ(loadReportFile(data.file("Statistik_Juli_2008.RTF")),
              std::vector<std::string>{"nur eine Zeile"});
}

TEST_F(SendMailTest, MonthAndYearComeFromTheMainWindow) {
    fakeXdgEmail();
    ctx.evaluation.selectedMonth = 3;  // as the main window shows it
    ctx.evaluation.selectedYear = 2009;
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::sendClick);
    ASSERT_TRUE(waitForMail());
    const QStringList args = recordedArgs();
    ASSERT_EQ(args.size(), 6);
    // The umlaut of the month name arrives intact both in the subject and in the attachment's file
    // name.
    EXPECT_EQ(args[2], QString::fromUtf8("PV - Statistik: März 2009"));
    EXPECT_TRUE(args[4].endsWith(QString::fromUtf8("/Statistik_März_2009.RTF")));
}

TEST_F(SendMailTest, NoRecipientWritesAndSendsNothing) {
    fakeXdgEmail();
    // An empty recipient is caught before anything is written: one information box, no report file
    // and no hand-off.
    ctx.settings.mail = "";
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::sendClick);
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    const ui::ShownMessage m = ui::Dialogs::shownMessages().front();
    EXPECT_EQ(m.caption, "Information");
    EXPECT_EQ(m.text, "Kein Mail-Eintrag in Einstellungen vorhanden!");
    EXPECT_EQ(m.icon, ui::ShownMessage::Icon::Information);
    EXPECT_FALSE(data.exists("Statistik_Juli_2008.RTF"));
    EXPECT_EQ(window->lastMailHandOff(), nullptr);
}

TEST_F(SendMailTest, FailuresShowTheMailError) {
    struct Case {
        const char* what;
        bool installed;
        std::string tail;
    } cases[] = {
        {"no xdg-email", false, ""},
        {"non-zero exit", true, "exit 3"},
        {"killed", true, "kill -9 $$"},
    };
    for (const Case& c : cases) {
        // The reporter's errors are cleared at the start of each round, so each case is checked on
        // its own output.
        ui::Dialogs::setTestMode(true);
        reporter.errors.clear();
        if (c.installed) {
            fakeXdgEmail(c.tail);
        } else {
            onlyEmptyPath();
        }
        window->showReport(demoReportInput());
        run(&PrintPreviewWindow::sendClick);
        // With no program found there is no hand-off to wait on, so the error is checked right
        // after the click.
        if (c.installed) {
            ASSERT_TRUE(waitForMail()) << c.what;
        }
        // Through the error path, as every failure.
        EXPECT_EQ(errors(), std::vector<std::string>{"Fehler beim Versuch die Mail zu senden"}) << c.what;
        EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty()) << c.what;
        EXPECT_TRUE(window->isEnabled()) << c.what;
        EXPECT_TRUE(data.exists("Statistik_Juli_2008.RTF")) << c.what;  // the file stays
    }
}

TEST_F(SendMailTest, MissingDataDirectoryStopsBeforeSending) {
    fakeXdgEmail();
    // Pointing the data directory at a folder that does not exist makes writing the report fail.
    ctx.dirs.data = data.file("fehlt");
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::sendClick);
    EXPECT_EQ(errors(), std::vector<std::string>{"Datei " + data.file("fehlt/Statistik_Juli_2008.RTF") +
                                                 " kann nicht erstellt werden."});
    EXPECT_EQ(window->lastMailHandOff(), nullptr);
    // A missing args.txt shows that xdg-email was never run.
    EXPECT_FALSE(bin.exists("bin/args.txt"));
}

TEST_F(SendMailTest, ARecipientWithMailHeadersIsReportedAndNothingSent) {
    fakeXdgEmail();
    // A recipient with a query part carrying attach and bcc fields must be rejected as an address,
    // so no extra file or recipient reaches the mail program.
    const std::string to = "x@example.org?attach=/home/user/.ssh/id_rsa&bcc=y@example.org";
    ctx.settings.mail = to;
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::sendClick);
    // The umlaut parts are converted to Windows-1252 to match the encoding of the recorded error
    // text.
    EXPECT_EQ(errors(), std::vector<std::string>{cp1252FromUtf8("Die Empfängeradresse '") + to +
                                                 cp1252FromUtf8("' ist keine gültige E-Mail-Adresse.")});
    EXPECT_EQ(window->lastMailHandOff(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(bin.exists("bin/args.txt"));
    // Unlike a failed send, this check runs before the report file is written.
    EXPECT_FALSE(data.exists("Statistik_Juli_2008.RTF"));
}

// A mail program that keeps xdg-email waiting must not keep the windows disabled.
TEST_F(SendMailTest, LongRunningXdgEmailCountsAsHandedOver) {
    // The script sleeps two seconds after recording its arguments, far longer than the 200 passed
    // to SendMail below.
    fakeXdgEmail("/bin/sleep 2");
    MailRequest request;
    request.set("to", "pv@example.org");
    window->show();
    // SendMail is called directly, with 200 as the third argument, and released is expected well
    // before the script ends; the window is disabled until then.
    MailHandOff* handOff = SendMail(window.get(), request, 200);
    ASSERT_NE(handOff, nullptr);
    QSignalSpy released(handOff, &MailHandOff::released);
    QSignalSpy finished(handOff, &MailHandOff::finished);
    EXPECT_FALSE(window->isEnabled());
    ASSERT_TRUE(released.wait(5000));
    // released comes while the script is still sleeping, so finished has not fired yet.
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(window->isEnabled());
    ASSERT_TRUE(finished.wait(10000));
    // The first argument of finished is true once the script has ended with status 0.
    EXPECT_EQ(finished.front().front().toBool(), true);
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

}  // namespace
}  // namespace lumetra
