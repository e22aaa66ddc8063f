/*
 * Builds the word list from three sources: the user's file, the learned words and the built-in
 * list. `user` reads the file's bytes, `decode` drops undecodable lines, `parse` turns the rest
 * into words, and the result is cached under the file's path and stamp. `personalWords` and
 * `words` then join the sources in order of priority without repeats. The cache and the
 * learned-word source each have their own lock, held only for short copies and comparisons.
 */
#include "speech/Vocab.h"

#include "base/FileTrouble.h"
#include "base/L.h"
#include "base/Paths.h"
#include "base/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <mutex>
#include <optional>
#include <sys/stat.h>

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
        // Only the copy is made under the lock. The source runs outside it, so a slow source does
        // not block `setLearnedWords`, and one that calls back into this namespace cannot
        // deadlock.
        std::lock_guard lock(sourceLock());
        source = learnedSource();
    }
    return source ? source() : QStringList{};
}

constexpr qint64 maxBytes = 256 * 1024;

// What tells one version of the file from another without reading it.
struct FileStamp {
    // Device and inode reveal a file replaced by another of the same size, as when an editor saves
    // by renaming; the two times reveal edits in place.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    static std::optional<FileStamp> of(const QString& path) {
        struct stat st {};
        // `stat` follows symbolic links, so a link to a regular file counts, while a directory or
        // pipe is treated as no file.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified) &&
               same(changed, o.changed);
    }
    static bool same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
};

struct Cached {
    QString path;
    std::optional<FileStamp> stamp;
    QStringList words;
};
std::mutex& cacheLock() {
    static std::mutex m;
    return m;
}
Cached& cache() {
    static Cached c;
    return c;
}

bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    // "\r\n" counts as two breaks; the empty line between them is dropped by `parse`.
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

// Keeps the first occurrence and its position. The comparison is exact, so "Git" and "git" both
// stay.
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
        // Tested after trimming, so an indented "#" still starts a comment, while "C#" is kept as
        // a word.
        if (!w.isEmpty() && !w.startsWith(QLatin1Char('#'))) words << w;
        line.clear();
    };
    for (QChar c : text) {
        if (isNewline(c)) flush();
        else line += c;
    }
    // The last line may have no newline after it.
    flush();
    return words;
}

Decoded decode(const QByteArray& bytes) {
    Decoded out;
    QStringList lines;
    qsizetype from = 0;
    // The bound is inclusive so that the piece after the last line feed is visited too; empty
    // input yields one empty line.
    while (from <= bytes.size()) {
        // Splitting raw bytes is sound because UTF-8 never uses the line feed byte inside a longer
        // character.
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        // A fresh stateless decoder for each line keeps an error from spreading: "a", a bad line
        // and "b" give the text "a\nb" and a count of 1. A character cut short at the line's end
        // is an error too.
        auto strict = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = strict(QByteArrayView(bytes).sliced(from, end - from));
        from = end + 1;
        if (strict.hasError()) ++out.badLines;
        else lines << text;
    }
    out.text = lines.join(QLatin1Char('\n'));
    return out;
}

QStringList user() {
    const QString path = userFile();
    // Taken before reading. If the file changes in between, the cache holds the older stamp and
    // the next call reads again.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    if (!stamp) return {};
    {
        std::lock_guard hold(cacheLock());
        if (cache().path == path && cache().stamp == *stamp) return cache().words;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One byte more than the limit tells a file of exactly 262144 bytes, which is used whole, from
    // a longer one.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        // Keeps everything up to and including the last line feed. With none found, -1 + 1
        // truncates to nothing.
        bytes.truncate(bytes.lastIndexOf('\n', maxBytes) + 1);  // no half word from the cut
        FileTrouble::tell(path + ":size", L("词本 %@ 太大，只用了开头 %ld KB", QFileInfo(path).fileName(), maxBytes / 1024));
    }
    const Decoded decoded = decode(bytes);
    if (decoded.badLines > 0)
        FileTrouble::tell(path + ":lines",
                          L("词本 %@ 里有 %ld 行无法读取，已跳过", QFileInfo(path).fileName(), decoded.badLines));
    const QStringList words = parse(decoded.text);
    std::lock_guard hold(cacheLock());
    // Reached only after a successful read, so a file that could not be opened is tried again next
    // time.
    cache() = {path, *stamp, words};
    return words;
}

QStringList personalWords() { return unique(user() + learnedWords()); }

QStringList words() { return unique(personalWords() + builtIn()); }

// Each line starts with "#", so an untouched starter file adds no words.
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
    // `exists` follows links and is false for a dangling one, so the second test leaves such a
    // link alone.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return;
    Paths::ensurePrivateDir(QFileInfo(path).absolutePath());
    // Never over a file that appeared meanwhile: it is the user's.
    StoredFile::create(path, seedText().toUtf8());
}

// The source is called on whichever thread asks for words. A call already under way finishes with
// the old one.
void setLearnedWords(std::function<QStringList()> source) {
    std::lock_guard lock(sourceLock());
    learnedSource() = std::move(source);
}
}
