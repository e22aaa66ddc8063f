// Where the companions of a panel capture go: only the file name's ".png" gives way, so a folder
// named like a picture or a name without the suffix never sends two captures to one file.
#include "mockups/PanelShot.h"

#include <gtest/gtest.h>

TEST(PanelShot, CompanionPaths) {
    const struct {
        const char* output;
        const char* shadow;
    } cases[] = {
        {"/tmp/a.png", "/tmp/a_shadow.png"},
        {"/tmp/x.png/a.png", "/tmp/x.png/a_shadow.png"},
        {"/tmp/x.png/a", "/tmp/x.png/a_shadow.png"},
        {"/tmp/a", "/tmp/a_shadow.png"},
        {"/tmp/a.PNG", "/tmp/a.PNG_shadow.png"},
        {"/tmp/.png", "/tmp/.png_shadow.png"},
        {"a.png", "a_shadow.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PanelShot::companion(c.output, "_shadow"), QString::fromUtf8(c.shadow)) << c.output;
        EXPECT_NE(PanelShot::companion(c.output, "_display"), QString::fromUtf8(c.output)) << c.output;
    }
}
