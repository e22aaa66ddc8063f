/*
 * Registers the fixture's members as the process-wide platform and delivery hooks before a test
 * and withdraws them afterwards, so no global pointer outlives the members. A derived fixture that
 * overrides SetUp or TearDown has to call these versions as well. Tests start with the editor in
 * front and its text box focused, and change that through focusEditor and focusXterm.
 */
#pragma once
// The paste machinery against in-memory platform backends: a scripted front window and focus, a
// recording keyboard and a private clipboard, the hooks' clock the test moves, a private temporary folder.
#include "FakeDeliveryHooks.h"
#include "delivery/FocusTarget.h"
#include "delivery/Paster.h"
#include "delivery/SyntheticKeys.h"
#include "delivery/UndoGroup.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryAccessibility.h"
#include "platform/memory/MemoryKeys.h"
#include "platform/memory/MemoryPasteboard.h"
#include "platform/memory/MemoryWorkspace.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct DeliveryFixture : ::testing::Test {
    MemoryWorkspace workspace;
    MemoryAccessibility ax;
    MemoryKeys keys;
    MemoryPasteboard board;
    QTemporaryDir runtime;
    FakeDeliveryHooks hooks;
    // The two elements differ only in their path, so they stand for two places within one
    // application, and a check that ignores the path would confuse them.
    const AxElement box{":1.5", "/org/a11y/atspi/accessible/7", 4242};
    const AxElement other{":1.5", "/org/a11y/atspi/accessible/9", 4242};

    void SetUp() override {
        Platform::use(&workspace);
        Platform::use(&ax);
        Platform::use(&keys);
        Platform::use(&board);
        // The old values must be read before the lines below overwrite them.
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedHome = qgetenv("CFFIXED_USER_HOME");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("CFFIXED_USER_HOME", runtime.path().toUtf8());  // the point log goes here
        DeliveryHooks::use(&hooks);
        focusEditor();
    }
    void TearDown() override {
        // The paste code keeps static state that would carry over into the next test. It is
        // cleared first, while the backends are still registered.
        FocusTarget::clearPasteInFlight();
        Paster::clearBundle();
        UndoGroup::clear();
        SyntheticKeys::reset();
        DeliveryHooks::use(nullptr);
        Platform::drop<Workspace>();
        Platform::drop<Accessibility>();
        Platform::drop<Keys>();
        Platform::drop<Pasteboard>();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        // qgetenv gives an empty array for an unset variable, so an empty value is restored by
        // unsetting it.
        if (savedHome.isEmpty())
            qunsetenv("CFFIXED_USER_HOME");
        else
            qputenv("CFFIXED_USER_HOME", savedHome);
    }

    // The window and both elements use 4242, so the focus belongs to the front window. The role is
    // set on the given element, which makes it a text field whichever of the two is passed.
    void focusEditor(const AxElement& element) {
        workspace.current = FrontWindow{0x400001, 4242, "Editor", "editor", "notes.txt - Editor"};
        ax.focus = element;
        ax.node(element).attributes[Accessibility::Attribute::role] = "text";
    }
    void focusEditor() { focusEditor(box); }
    void focusXterm() {
        workspace.current = FrontWindow{0x600001, 5151, "XTerm", "xterm", "bash"};
        // The terminal is in front but no accessible element has the focus.
        ax.focus.reset();
    }

    // Encodes a plain red image in memory; format picks the encoder, so despite the name the bytes
    // can be another image type.
    static QByteArray png(int w = 8, int h = 6, const char* format = "PNG") {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return out;
    }

    using Press = MemoryKeys::Press;
    static constexpr uint64_t ctrl = ModifierFlag::control;
    static constexpr uint64_t ctrlShift = ModifierFlag::control | ModifierFlag::shift;

    QByteArray savedRuntime, savedHome;
};
