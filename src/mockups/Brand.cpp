/*
 * Holds the values of three visual directions as function-local statics and picks one by name.
 * Callers get references that stay valid until the process exits, so drawing code may keep a
 * reference instead of a copy.
 */
#include "mockups/Brand.h"

#include "base/Tok.h"
#include "mockups/MockPaint.h"

using MockPaint::hex;

namespace Brands {

const Brand& native() {
    // The values are matched to Brand's fields by position alone. Swapping two colours or two
    // numbers still compiles, so a new field must go into all three lists at the same place.
    static const Brand b{
        Brand::Look::native, QStringLiteral("方向 1 · 原生"),
        QStringLiteral("像苹果自家应用：系统玻璃侧栏、SF Pro、全灰阶，品牌只剩圈东西那支珊瑚红的笔。官网白底、产品窗口放在桌面上。"),
        false, hex("#FFFFFF"), hex("#F2F2F4"), hex("#FFFFFF"), hex("#000000", 0.08), hex("#1D1D1F"), hex("#5E5E63"),
        hex("#8A8A8F"), hex("#E5482D"), hex("#FFFFFF"), {}, {}, 18, 12, 9, -0.025};
    return b;
}

const Brand& ink() {
    static const Brand b{
        Brand::Look::ink, QStringLiteral("方向 2 · 墨"),
        QStringLiteral("给天天写代码的人：深色优先、一像素细线、时间和数据用等宽字，品牌是一支信号橙的笔。字体 Geist（开源，App 和官网同一款）。"),
        true, Tok::Dark::bg(), Tok::Dark::surface(), Tok::Dark::raised(), Tok::Dark::line(), Tok::Dark::text(),
        Tok::Dark::text2(), Tok::Dark::text3(), Tok::Dark::accent(), Tok::Dark::onAccent(), QStringLiteral("Geist"),
        QStringLiteral("Geist Mono"), 12, 8, 6, -0.035};
    return b;
}

const Brand& signal() {
    // side and accent are the same blue here, which is why onAccent white reads well on an area
    // filled with side.
    static const Brand b{
        Brand::Look::signal, QStringLiteral("方向 3 · 信号"),
        QStringLiteral("一眼记住的品牌色：群青蓝整块铺开，大标题用有性格的 Bricolage Grotesque（开源），截图卡片当主角，笔也是蓝的。"),
        false, hex("#F4F5F8"), hex("#2B3CF5"), hex("#FFFFFF"), hex("#0B1240", 0.09), hex("#0E1030"), hex("#52566E"),
        hex("#8A8DA3"), hex("#2B3CF5"), hex("#FFFFFF"), QStringLiteral("Bricolage Grotesque"), {}, 16, 20, 12, -0.03};
    return b;
}

const Brand& forLook(const QString& look) {
    // The comparison is case-sensitive: "Ink" or an empty name ends in native() without any error.
    if (look == QLatin1String("ink")) return ink();
    if (look == QLatin1String("signal")) return signal();
    return native();
}

}
