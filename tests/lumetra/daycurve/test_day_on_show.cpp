/*
 * Checks DayOnShow, which holds the day last read for the day window, from the SMA folder by date
 * and SMA number or from an archived day file. It can archive that day as a CR LF copy plus a BMP
 * picture. Only a successful readSmaDay makes the day archivable. A later read of a missing or
 * unreadable day file, or any read from the archive, takes that away. A read refused for its PAC
 * max leaves the previous day untouched, archivability included. The PAC max field parser and the
 * picture name are checked as well.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "base/Errors.h"
#include "daycurve/DayCurveWindow.h"
#include "daycurve/DayOnShow.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

using namespace lumetra;

namespace {

std::string summerDay() { return test::fixtureBytes("dayfiles/08071500.suo"); }

// The window's picture as it hands it to the archive.
std::function<std::string()> panelPicture() {
    // Returned as a function, so archive receives the means to make the picture rather than its
    // bytes: a black panel-sized image as BMP.
    return [] {
        QImage image(449, 232, QImage::Format_RGB32);
        image.fill(Qt::black);
        return bmpBytes(image);
    };
}

struct Dirs {
    // Separate SMA and archive folders, each a fresh temporary directory.
    test::TempDir sma, archive;
};

}  // namespace

TEST(PacMaxFromField, TakesGermanNumbersAndRefusesZero) {
    EXPECT_DOUBLE_EQ(pacMaxFromField("4600,5"), 4600.5);
    EXPECT_DOUBLE_EQ(pacMaxFromField("5000"), 5000.0);
    // Only zero is refused; a negative PAC max passes.
    EXPECT_DOUBLE_EQ(pacMaxFromField("-5000"), -5000.0);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"4600.5", "'4600.5' ist kein g\xFCltiger Gleitkommawert"},
        {"", "'' ist kein g\xFCltiger Gleitkommawert"},
        {"0", "PAC max darf nicht 0 sein"},
        {"0,0", "PAC max darf nicht 0 sein"},
    };
    for (const auto& c : cases) {
        try {
            pacMaxFromField(c.text);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const LumetraError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ArchivePictureName, TakesYearMonthDayOfTheDateText) {
    // TW_ followed by the two-digit year, month and day of the dd.mm.yyyy text.
    EXPECT_EQ(archivePictureName("15.07.2008"), "TW_080715.bmp");
    EXPECT_EQ(archivePictureName("05.01.2009"), "TW_090105.bmp");
}

TEST(DayOnShow, ArchivesTheDayFileLineForLineAndItsPicture) {
    Dirs d;
    // LF only and no line end after the last line: the copy ends every line in CR LF.
    d.sma.write("08071500.suo", "K1\nK2\nK3\nK4\nK5\n15.07.2008 12:00;0;2500\n15.07.2008 12:10;0;2600");
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
    ASSERT_TRUE(show.archivable());
    // The two lines land on columns 71 and 72, and 2500 W of 5000 is 50 %.
    EXPECT_EQ(show.day().curve[71], 50);

    EXPECT_TRUE(show.archive(d.archive.path(), panelPicture()));
    EXPECT_EQ(d.archive.read("08071500.suo"),
              "K1\r\nK2\r\nK3\r\nK4\r\nK5\r\n15.07.2008 12:00;0;2500\r\n15.07.2008 12:10;0;2600\r\n");
    const QImage picture(QString::fromStdString(d.archive.file("TW_080715.bmp")), "BMP");
    EXPECT_EQ(picture.size(), QSize(449, 232));
}

TEST(DayOnShow, CopyOfACrLfDayFileIsByteForByte) {
    Dirs d;
    const std::string bytes = summerDay();
    d.sma.write("08071500.suo", bytes);
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
    ASSERT_TRUE(show.archive(d.archive.path(), panelPicture()));
    // A file already in CR LF comes out identical.
    EXPECT_EQ(d.archive.read("08071500.suo"), bytes);
}

TEST(DayOnShow, NothingArchivableNeverTouchesTheArchive) {
    Dirs d;
    d.sma.write("08071500.suo", summerDay());
    d.archive.write("08071500.suo", "archiviert");
    d.archive.write("TW_080715.bmp", "bild");

    struct Case {
        const char* what;
        std::function<void(DayOnShow&)> read;
    };
    // Each case starts from a fresh DayOnShow, and the archive files must keep their contents
    // whether archivability was never reached or was lost.
    const Case cases[] = {
        {"nothing read yet", [](DayOnShow&) {}},
        {"day file missing", [&](DayOnShow& s) { s.readSmaDay(d.sma.path(), "00", "16.07.2008", 5000.0); }},
        {"read from the archive",
         [&](DayOnShow& s) { s.readArchived(d.archive.file("08071500.suo"), 5000.0); }},
        {"good read, then a missing one",
         [&](DayOnShow& s) {
             s.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
             // SMA number 01 has no file, so this second read drops the day read first.
             s.readSmaDay(d.sma.path(), "01", "15.07.2008", 5000.0);
         }},
    };
    for (const auto& c : cases) {
        DayOnShow show;
        c.read(show);
        EXPECT_FALSE(show.archivable()) << c.what;
        EXPECT_FALSE(show.archive(d.archive.path(), panelPicture())) << c.what;
        EXPECT_EQ(d.archive.read("08071500.suo"), "archiviert") << c.what;
        EXPECT_EQ(d.archive.read("TW_080715.bmp"), "bild") << c.what;
    }
}

TEST(DayOnShow, UnreadableDayFileLeavesNothingArchivable) {
    Dirs d;
    d.sma.write("08071500.suo", summerDay());
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
    ASSERT_TRUE(show.archivable());
    // Root reads every file whatever its mode; this one exists and fails on read.
    ASSERT_TRUE(QFile::link("/proc/self/mem", QString::fromStdString(d.sma.file("08071600.suo"))));
    // The read throws and the previous day is dropped rather than kept: no lines and nothing to
    // archive.
    EXPECT_THROW(show.readSmaDay(d.sma.path(), "00", "16.07.2008", 5000.0), LumetraError);
    EXPECT_FALSE(show.archivable());
    EXPECT_EQ(show.day().lines.count(), 0);
}

TEST(DayOnShow, ArchiveFilesAreNamedAfterTheDayReadWithItsSmaNumber) {
    Dirs d;
    d.sma.write("08071501.suo", summerDay());
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "01", "15.07.2008", 5000.0);
    // The archived day file keeps its SMA number 01, while the picture name carries none.
    ASSERT_TRUE(show.archive(d.archive.path(), panelPicture()));
    EXPECT_TRUE(d.archive.exists("08071501.suo"));
    EXPECT_TRUE(d.archive.exists("TW_080715.bmp"));
}

TEST(DayOnShow, MissingArchiveDirectoryFailsBeforeThePicture) {
    Dirs d;
    d.sma.write("08071500.suo", summerDay());
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
    const std::string missing = d.archive.file("fehlt");
    try {
        // The failure names the day file's path inside the missing folder, and the folder is not
        // created.
        show.archive(missing, panelPicture());
        FAIL() << "no error";
    } catch (const LumetraError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei " + missing + "/08071500.suo kann nicht erstellt werden");
    }
    EXPECT_FALSE(d.archive.exists("fehlt"));
}

TEST(DayOnShow, BadPacMaxChangesNothing) {
    Dirs d;
    d.sma.write("08071500.suo", summerDay());
    DayOnShow show;
    show.readSmaDay(d.sma.path(), "00", "15.07.2008", 5000.0);
    const auto before = show.day().curve;
    // A zero PAC max throws for a missing day and for an archived file alike, before the held day
    // changes.
    EXPECT_THROW(show.readSmaDay(d.sma.path(), "00", "16.07.2008", 0.0), LumetraError);
    EXPECT_THROW(show.readArchived(d.sma.file("08071500.suo"), 0.0), LumetraError);
    EXPECT_EQ(show.day().curve, before);
    EXPECT_TRUE(show.archivable());
    // The held day's date text stays 15.07.2008.
    EXPECT_EQ(show.dateText(), "15.07.2008");
}
