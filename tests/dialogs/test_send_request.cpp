// Requests through the main window's templates: the length is checked against the template, so a
// sender can neither read nor write past it, and nothing goes out before the first Start.
#include <gtest/gtest.h>

#include <QPushButton>

#include "DialogFixture.h"

using zc::test::Board;
using zc::test::Bytes;

TEST(SendRequest, TheLengthIsCheckedAgainstTheTemplate) {
    Board b;
    std::vector<uint8_t>& t = b.main().Templates.Template27; // 5 bytes
    ASSERT_EQ(t.size(), 5u);
    b.main().SendBinrPacket(t, 6);
    EXPECT_TRUE(b.port->written().empty());
    const std::vector<uint8_t> before = t;
    EXPECT_FALSE(b.main().SendRequest(t, {0x01, 0x02})); // 6 bytes do not fit
    EXPECT_EQ(t, before);
    EXPECT_TRUE(b.port->written().empty());

    EXPECT_TRUE(b.main().SendRequest(t, {0x10}));
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0x27, 0x10, 0x10, 0x10, 0x03}));
    b.port->clearWritten();
    // A request shorter than its template: the closing bytes go right behind its data.
    EXPECT_TRUE(b.main().SendRequest(b.main().Templates.Template19, {0xFF, 0x00}));
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0x19, 0xFF, 0x00, 0x10, 0x03}));
}

TEST(SendRequest, BeforeTheFirstStartTheDialogsSendNothing) {
    zc::test::AppFixture app;
    EXPECT_FALSE(app.main().SendRequest(app.main().Templates.Template11, {0x00}));
    const struct {
        const char* form;
        const char* button;
    } presses[] = {
        {"Packet11_43Form", "Button1"},       {"Packet11_43Form", "Button2"},
        {"Packet01Form", "PerezapuskButton"}, {"Packet0b_50Form", "Button2"},
        {"Packet0b_50Form", "Button3"},       {"Packet27_88Form", "Button1"},
        {"Packet27_88Form", "CheckBox2"},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << p.form << ' ' << p.button);
        zc::Form* f = app.forms->FindForm(p.form);
        ASSERT_NE(f, nullptr);
        auto* button = f->findChild<QAbstractButton*>(p.button);
        ASSERT_NE(button, nullptr);
        button->click();
    }
    EXPECT_TRUE(app.port == nullptr || app.port->written().empty());
    EXPECT_FALSE(app.main().Templates.TemplatesAllocated);
    EXPECT_TRUE(app.main().Templates.Template0B.empty());
}

TEST(SendRequest, TheProbeAsksForP1WhateverADialogSentThroughTheTemplates) {
    zc::test::AppFixture app(96.0, {}, zc::test::Ini(1, 1));
    app.main().show();
    app.main().SettingsDialog()->cbCheckConnect->setChecked(false);
    app.main().Button_OpenClick();
    ASSERT_NE(app.port, nullptr);
    // A single request of the position and velocity dialog leaves 10 27 10 03 in its template.
    app.forms->FindForm("Packet27_88Form")->findChild<QAbstractButton*>("Button1")->click();
    app.port->clearWritten();
    app.clock.advance(150); // the receiver is silent: the probe asks again
    const Bytes probe = {0x10, 0x21, 0x01, 0x10, 0x03, 0x10, 0x27,
                         0x01, 0x10, 0x03, 0x10, 0x1B, 0x10, 0x03};
    EXPECT_EQ(app.port->written(), probe);
}
