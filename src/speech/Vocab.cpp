#include "speech/Vocab.h"

#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <mutex>

namespace Vocab {
namespace {
std::mutex& sourceLock() {
    static std::mutex m;
    return m;
}
std::function<QStringList()>& learnedSource() {
    static std::function<QStringList()> source;
    return source;
}

QStringList learnedWords() {
    std::function<QStringList()> source;
    {
        std::lock_guard lock(sourceLock());
        source = learnedSource();
    }
    return source ? source() : QStringList{};
}

bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    return u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Tab and the Unicode space separators, the ideographic space among them.
bool isHorizontalSpace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

QString trimHorizontal(const QString& s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && isHorizontalSpace(s[begin])) ++begin;
    while (end > begin && isHorizontalSpace(s[end - 1])) --end;
    return s.mid(begin, end - begin);
}

QStringList unique(const QStringList& list) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& w : list)
        if (!seen.contains(w)) {
            seen.insert(w);
            out << w;
        }
    return out;
}
}

QString userFile() { return Paths::support() + QStringLiteral("/vocab.txt"); }

const QStringList& builtIn() {
    static const QStringList list{
        "Vorn Tide", "圈来讲", "快速截图", "多图一起贴", "松手到出字", "截图面板", "输入框", "剪刀", "Mac mini",
        "SwiftUI", "UIKit", "AppKit", "Xcode", "TestFlight", "App Store", "iPhone", "iPad", "macOS", "iOS", "Swift",
        "Swift 6", "ForEach", "List", "NavigationStack", "TabView", "WidgetKit", "ScrollView", "VStack", "HStack",
        "@State", "@Observable", "Info.plist", "SF Symbols", "Liquid Glass", "模拟器", "真机", "签名", "描述文件",
        "Cursor", "Claude", "Claude Code", "ChatGPT", "GPT", "Gemini", "Codex", "Copilot", "MCP", "Azure", "OpenAI",
        "提示词", "大模型", "token", "agent", "GitHub", "git", "commit", "push", "pull request", "PR", "merge",
        "rebase", "branch", "API", "JSON", "SDK", "Python", "JavaScript", "TypeScript", "React", "Next.js", "Node",
        "npm", "nginx", "Docker", "SQL", "PostgreSQL", "Redis", "cron", "async", "bug", "debug", "log", "crash",
        "build", "deploy", "localhost", "endpoint", "WebSocket", "id", "UI", "UX", "placeholder", "padding",
        "margin", "button", "toast", "popover", "sheet", "tab", "icon", "dark mode", "0.1.0", "0.2.0", "0.3.0",
        "1.0",
    };
    return list;
}

QStringList parse(const QString& text) {
    QStringList words;
    QString line;
    auto flush = [&] {
        const QString w = trimHorizontal(line);
        if (!w.isEmpty() && !w.startsWith(QLatin1Char('#'))) words << w;
        line.clear();
    };
    for (QChar c : text) {
        if (isNewline(c)) flush();
        else line += c;
    }
    flush();
    return words;
}

QStringList user() {
    QFile file(userFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) return {};
    return parse(text);
}

QStringList personalWords() { return unique(user() + learnedWords()); }

QStringList words() { return unique(personalWords() + builtIn()); }

QString seedText() {
    return QStringLiteral(
        "# Vorn Tide「圈来讲」词本: 老被认错的词写在这里, 一行一个(人名、产品名、术语、代码里的名字)\n"
        "# 云端转写和 AI 整理都会参考, 改完保存就生效, 不用重开 Vorn Tide\n"
        "# 例:\n"
        "# 我的项目\n"
        "# MyProject\n");
}

void seed() {
    const QString path = userFile();
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return;
    Paths::ensurePrivateDir(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(seedText().toUtf8());
    if (file.commit()) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void setLearnedWords(std::function<QStringList()> source) {
    std::lock_guard lock(sourceLock());
    learnedSource() = std::move(source);
}
}
