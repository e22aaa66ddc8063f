/*
 * Builds the setup list from the permission model's flags and works out which step is shown. The
 * list is a snapshot, so a later flag change shows up only after all() runs again.
 */
#include "onboarding/OnboardStep.h"

#include "base/L.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupStrip.h"

namespace {
const QString appName = QStringLiteral("Vorn Tide");
}

// The actions capture `setup` by reference, so it must outlive the returned list.
QList<OnboardStep> OnboardStep::all(Setup& setup, bool tried) {
    const QString keys = SetupStrip::keyLabel();
    return {
        {QStringLiteral("ax"), L("打开辅助功能，替你按 Ctrl+V"),
         L("%@ 要替你按一下 Ctrl+V，把截图和整理好的话贴进输入框，还要从桌面的辅助功能总线得知焦点在哪个输入框。点下面的按钮把它打开。", appName),
         L("打开辅助功能"),
         L("打开后回到这里，会自动进下一步"), setup.accessibility(), [&setup] { setup.askAccessibility(); }},
        {QStringLiteral("point"), L("确认能截屏和录音"),
         L("圈来讲要在你按住 %@ 的时候截下屏幕、听你说话。只在按住的那几秒录，松手就停。", keys), L("检查"), std::nullopt,
         setup.pointReady(), [&setup] { setup.askPoint(); }},
        {QStringLiteral("desktop"), L("允许读取截图文件夹"),
         L("截图工具把截图存进「图片」或「图片/Screenshots」，有的存到桌面。%@ 要能读这些文件夹，才能看到新截图并贴进输入框。", appName),
         L("在文件管理器中打开"),
         std::nullopt, setup.desktop(), [&setup] { setup.askDesktop(); }},
        {QStringLiteral("try"), L("试一次：按住 Alt 指着屏幕说"),
         L("圈出一处，说一句你想让 AI 做的事。松手后，带编号的图和整理好的话会贴进你正在打字的地方，也会记在首页。"), QString(),
         std::nullopt, tried, {}},
    };
}

std::optional<int> OnboardStep::current(const QList<OnboardStep>& steps, const std::optional<QString>& picked) {
    // An id that matches no step falls through to the first unfinished one, while a matching pick
    // wins even when its step is done.
    if (picked)
        for (int i = 0; i < steps.size(); ++i)
            if (steps[i].id == *picked) return i;
    for (int i = 0; i < steps.size(); ++i)
        if (!steps[i].done) return i;
    return std::nullopt;
}

std::optional<QString> OnboardStep::keptPick(const QList<OnboardStep>& steps, const std::optional<QString>& picked) {
    if (!picked) return picked;
    // An id found in no step is kept, as is one whose step is still open.
    for (const OnboardStep& s : steps)
        if (s.id == *picked && s.done) return std::nullopt;
    return picked;
}
