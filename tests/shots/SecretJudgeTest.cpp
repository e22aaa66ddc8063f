#include "shots/SecretJudge.h"

#include "platform/tesseract/Coverage.h"
#include "support/ScreenLines.h"

#include <gtest/gtest.h>

using ScreenLines::all;
using ScreenLines::lineOf;

// Lines of real screens as if no reading covered them: what has the shape of a secret is a long run
// with no blank, or a value right after a separator; prose and short words are not.
TEST(SecretJudge, UnreadInkShapedLikeASecret) {
    struct Case {
        const char* name;
        const char* file;
        int y;
        QList<QPair<int, int>> runs;  // left and right of each run to cover
    };
    const QList<Case> cases = {
        {"value after a full-width colon", "terminal-password-label.png", 188, {{68, 177}}},
        {"value after an equals sign", "editor-key-label.png", 35, {{112, 216}}},
        {"a commit hash", "terminal-password-label.png", 222, {{124, 441}}},
        {"prose", "terminal-password-label.png", 340, {}},
        {"a commit message", "editor-key-label.png", 52, {}},
        {"a shell command", "terminal-password-label.png", 172, {}},
    };
    for (const Case& c : cases) {
        const LineFinder::Line line = lineOf(c.file, c.y);
        ASSERT_FALSE(line.words.isEmpty()) << c.name;
        QList<QPair<int, int>> runs;
        for (const Coverage::Run& r : Coverage::runs(line, all(line)))
            if (SecretJudge::shared().coverUnread(r.letters, r.afterSeparator)) runs.append({r.box.left(), r.box.right()});
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

