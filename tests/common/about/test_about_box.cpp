/*
 * Checks the about box built for each program name: its object name, title, size, that it is not
 * modal, its labels and image, and that OK hides it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "about/AboutBox.h"
#include "support/Controls.h"
#include "support/QtApp.h"

using namespace lumetra;

namespace {

TEST(AboutBox, CarriesTheProgramNameAndHidesOnOk) {
    test::qtApp();
    for (const char* name : {"Lumetra+", "Lumetra-Web"}) {
        AboutBox box(name);
        EXPECT_EQ(box.objectName(), "TForm4");
        EXPECT_EQ(box.windowTitle(), "Info...");
        EXPECT_EQ(box.size(), QSize(212, 233));
        EXPECT_FALSE(box.isModal());
        EXPECT_EQ(test::control<QLabel>(&box, "Label1")->text(), name);
        EXPECT_EQ(test::control<QLabel>(&box, "Label2")->text(), "by");
        EXPECT_EQ(test::control<QLabel>(&box, "Image1")->pixmap().size(), QSize(192, 184));
        // The box is shown first, so isVisible() being false afterwards proves that the OK click
        // hid it.
        box.show();
        test::click(&box, "OkButton");
        EXPECT_FALSE(box.isVisible());
    }
}

}  // namespace
