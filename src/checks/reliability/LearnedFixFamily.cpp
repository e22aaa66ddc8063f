// Which edits after a paste are learned as fixes (misheard words, never rewrites), and how a learned
// fix is applied: English by whole words, Chinese inside running text.
#include "checks/reliability/ReliabilityRun.h"
#include "delivery/Corrections.h"
#include "delivery/EditDiff.h"

namespace {

struct Pair {
    const char* wrong;
    const char* right;
};
// A product name heard as a near word: the two share letters, as a mishearing does.
constexpr Pair misheard[] = {{"Vada", "Vadav"}, {"Circle", "Cursor"}, {"于石盘", "于实盘"}, {"我双手", "我松手"}};
constexpr Pair rewrites[] = {{"AI", "flow"},          {"in", "English,"},
                             {"聊天机器人", "TQQQ"},  {"期权", "的深v和放量全部平均买掉"},
                             {"24", "20"},            {"个哦", "个grok bot"}};

QString pairText(const Pair& p) { return QString::fromUtf8(p.wrong) + QString::fromUtf8(" → ") + QString::fromUtf8(p.right); }

void plausibility(ReliabilityRun& run) {
    for (const Pair& p : misheard)
        run.check(EditDiff::plausible(QString::fromUtf8(p.wrong), QString::fromUtf8(p.right)),
                  "learns misheard word " + pairText(p));
    for (const Pair& p : rewrites)
        run.check(!EditDiff::plausible(QString::fromUtf8(p.wrong), QString::fromUtf8(p.right)),
                  "does not learn rewrite " + pairText(p));
}

void replacement(ReliabilityRun& run) {
    run.check(Corrections::replace("thinking in English", "in", "on") == "thinking on English",
              "English fixes replace whole words only");
    run.check(Corrections::replace(QStringLiteral("全来讲一下"), QStringLiteral("全来讲"), QStringLiteral("圈来讲")) ==
                  QStringLiteral("圈来讲一下"),
              "Chinese fixes replace inside text");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> learnedFixes(ReliabilityRun& run) {
    plausibility(run);
    replacement(run);
    co_return;
}
}
