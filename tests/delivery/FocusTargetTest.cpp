#include "DeliveryFixture.h"
#include "delivery/FocusTarget.h"

using A = Accessibility::Attribute;
using FocusTargetTest = DeliveryFixture;

TEST(FocusTargetPure, PageAddressKeepsSchemeHostAndPath) {
    EXPECT_EQ(FocusTarget::cleanPageAddress("https://user:pw@example.com/a/b?q=1#frag"), "https://example.com/a/b");
    EXPECT_EQ(FocusTarget::cleanPageAddress("http://example.com"), "http://example.com");
    EXPECT_EQ(FocusTarget::cleanPageAddress("file:///home/me/page.html"), std::nullopt);
    EXPECT_EQ(FocusTarget::cleanPageAddress("http://exa mple.com/%zz"), std::nullopt);
}

TEST(FocusTargetPure, TitleDroppedWhenEmptyOrTheAppAndCutAfter60) {
    EXPECT_EQ(FocusTarget::shortTitle("", "Editor"), std::nullopt);
    EXPECT_EQ(FocusTarget::shortTitle("Editor", "Editor"), std::nullopt);
    const QString sixty = QString(59, 'a') + QStringLiteral("中");
    EXPECT_EQ(FocusTarget::shortTitle(sixty, "Editor"), sixty);
    EXPECT_EQ(FocusTarget::shortTitle(sixty + "b", "Editor"), sixty + QStringLiteral("…"));
}

TEST_F(FocusTargetTest, CanTypeByRoleOrEditableState) {
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::yes);
    ax.node(box).attributes[A::role] = "panel";
    ax.node(box).editable = true;
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::yes);  // a custom editor
    ax.node(box).editable = false;
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::no);
    ax.focus.reset();
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::unknown);
    ax.trust = false;
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::unknown);
}

TEST_F(FocusTargetTest, TerminalSelfDescription) {
    EXPECT_FALSE(FocusTarget::inTerminal());
    ax.node(box).attributes[A::description] = QStringLiteral("Terminal 1, bash");
    EXPECT_TRUE(FocusTarget::inTerminal());
    ax.node(box).attributes[A::description] = QString();
    ax.node(box).attributes[A::name] = QStringLiteral("集成终端");
    EXPECT_TRUE(FocusTarget::inTerminal());
    ax.trust = false;
    EXPECT_FALSE(FocusTarget::inTerminal());
}

TEST_F(FocusTargetTest, PageUrlAndOurOwnWebInput) {
    const AxElement doc{":1.5", "/doc", 4242};
    ax.node(box).parent = doc;
    ax.node(doc).attributes[A::role] = "document web";
    ax.node(doc).docUrl = "https://chat.dovrin.ai/ai/thread?x=1";
    EXPECT_EQ(FocusTarget::pageURL(), "https://chat.dovrin.ai/ai/thread");
    EXPECT_FALSE(FocusTarget::isKestuAIInput(box));
    ax.node(box).attributes[A::domId] = "input";
    EXPECT_TRUE(FocusTarget::isKestuAIInput(box));
    ax.node(doc).docUrl = "https://chat.dovrin.ai/aisle";
    EXPECT_FALSE(FocusTarget::isKestuAIInput(box));
    workspace.current->title = "Dovrin AI — Browser";
    EXPECT_TRUE(FocusTarget::isKestuAIInput(std::nullopt));
}

TEST_F(FocusTargetTest, PageUrlSearchStopsAfter40Elements) {
    AxElement at = box;
    for (int i = 0; i < 40; ++i) {
        const AxElement parent{":1.5", QStringLiteral("/p%1").arg(i), 4242};
        ax.node(at).parent = parent;
        at = parent;
    }
    ax.node(at).attributes[A::role] = "document web";  // the 41st element
    ax.node(at).docUrl = "https://example.com/";
    EXPECT_EQ(FocusTarget::pageURL(), std::nullopt);
}

TEST_F(FocusTargetTest, Whereabouts) {
    auto w = FocusTarget::whereabouts();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->app, "Editor");
    EXPECT_EQ(w->title, "notes.txt - Editor");
    EXPECT_EQ(w->url, std::nullopt);
    ax.trust = false;
    EXPECT_EQ(FocusTarget::whereabouts()->app, "Editor");
    workspace.current.reset();
    EXPECT_FALSE(FocusTarget::whereabouts());
}
